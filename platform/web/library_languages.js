// The page's side of the program's languages (WebBackend.cpp): the languages the browser asks
// for, and the one catalogue in use, fetched beside the page when the program needs it.
mergeInto(LibraryManager.library, {
  // navigator.languages, most wanted first, as "de-AT,de,en" in a buffer of the program's.
  tw_web_languages: function(out, size) {
    var list = (navigator.languages && navigator.languages.length)
        ? Array.prototype.slice.call(navigator.languages)
        : (navigator.language ? [navigator.language] : []);
    stringToUTF8(list.join(','), out, size);
  },

  // The language the program speaks, as the page's own: for screen readers and the browser.
  tw_web_set_language: function(codePtr) {
    document.documentElement.lang = UTF8ToString(codePtr);
  },

  // catalogues/<code>.mo beside the page, in memory the program frees; its length goes to
  // *length. Null when it cannot be had (no such file, no connection): the program then speaks
  // English and says why. The program sleeps until the page has it. The page may have fetched
  // it as it started (Module.catalogue: its code, and a promise of its bytes).
  tw_web_fetch_catalogue: function(codePtr, lengthPtr) {
    var code = UTF8ToString(codePtr);
    var early = Module['catalogue'];
    Module['catalogue'] = null;
    return Asyncify.handleSleep(function(wakeUp) {
      (early && early.code === code ? early.bytes : fetch(
          'catalogues/' + encodeURIComponent(code) + '.mo').then(function(response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })).then(function(buffer) {
        var bytes = new Uint8Array(buffer);
        var at = _malloc(bytes.length || 1);
        HEAPU8.set(bytes, at);
        HEAP32[lengthPtr >> 2] = bytes.length;
        wakeUp(at);
      }).catch(function(error) {
        err('language: the catalogue ' + code + ' could not be fetched: ' + error);
        wakeUp(0);
      });
    });
  },
});
