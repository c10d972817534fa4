# Sourced by the scripts that install, build or run anything tied to one Debian release.
# Sets kb_llvm to the LLVM major version that release ships (its clang builds the sanitizer and
# fuzz targets; its llvm-symbolizer names the frames in their reports). Debian 12 ships 14,
# Debian 13 ships 19; another release gets the newest /usr/lib/llvm-N already installed, or 19.
_kb_release="$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}")"
case "$_kb_release" in
    12) kb_llvm=14 ;;
    13) kb_llvm=19 ;;
    *)
        kb_llvm="$(ls -d /usr/lib/llvm-[0-9]* 2>/dev/null | sed 's|.*/llvm-||' | sort -n | tail -n 1)"
        kb_llvm="${kb_llvm:-19}"
        ;;
esac
export kb_llvm
unset _kb_release
