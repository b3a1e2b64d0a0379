# Sourced by the build scripts: Ninja, and a compiler cache kept between
# runs on this machine (ccache, in ~/.cache/ccache unless CCACHE_DIR says
# otherwise). A clone in another folder hits the same cache: paths inside
# the clone are hashed relative to it.
lumivex_generator=()
lumivex_launcher=()
# A tree keeps the generator it was made with.
if command -v ninja >/dev/null && [ ! -f "$build/Makefile" ]; then
  lumivex_generator=(-G Ninja)
fi
if command -v ccache >/dev/null; then
  lumivex_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  # What the precompiled headers need to be cached; the build uses no time macros.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
fi
