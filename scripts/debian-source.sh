# Debian's source packages, fetched with apt from the Debian mirrors this machine already uses
# through a scratch apt configuration (tools/scripts/apt/deb_src.py turns the machine's entries into
# source entries): the machine's own apt files and lists are only read. Sourced by the build
# scripts, which set debian_source_dir (the scratch folder) first and call
# debian_source_setup once in their own shell, before the functions below.
#   debian_source_version PACKAGE            prints the newest version of the source package
#   debian_source_fetch PACKAGE VERSION DIR  unpacks that version's source as the folder DIR

debian_source_opts=()

# FreeType as the program needs it when a build makes its own from the source package: the
# fonts are plain TrueType, so no compressed or colour fonts and no shaping.
freetype_cmake_options=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
                        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)

debian_source_setup() {
  [ ${#debian_source_opts[@]} -eq 0 ] || return 0
  local apt=$debian_source_dir
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  /usr/bin/python3 tools/scripts/apt/deb_src.py >"$apt/sources.list"
  debian_source_opts=(-o "Dir::Etc::SourceList=$apt/sources.list"
                      -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists"
                      -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)" -q)
  apt-get "${debian_source_opts[@]}" update >/dev/null
}

debian_source_version() {  # package
  apt-cache "${debian_source_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

debian_source_fetch() {  # package version dir
  local fetch=$debian_source_dir/fetch
  rm -rf "$3" "$fetch"
  mkdir -p "$fetch"
  (cd "$fetch" && apt-get "${debian_source_opts[@]}" source "$1=$2" >/dev/null)
  mv "$(find "$fetch" -mindepth 1 -maxdepth 1 -type d | head -1)" "$3"
  rm -rf "$fetch"
}
