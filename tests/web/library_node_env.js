// The test programs under node see the environment node was given (ctest sets
// TARNWICK_SOURCE_DIR there), as a program on the desktop does.
mergeInto(LibraryManager.library, {
  tw_node_env__deps: ['$ENV'],
  tw_node_env__postset: 'Object.assign(ENV, process.env);',
  tw_node_env: function() {},
});
