# Sourced: what the program installs under /usr (`cmake --install`, and so the Debian package),
# in one place, for the scripts that make, install or check those files.
#   kb_appstream_id   the AppStream component id (resources/CMakeLists.txt names the same)
#   kb_icon_sizes     the sizes of the hicolor PNG icons (scripts/make-icons.sh renders them)
#   kb_installed      every installed file, relative to /usr
kb_appstream_id=io.github.kirabonta.kirabonta
kb_icon_sizes=(16 22 24 32 48 64 128 256)
kb_installed=(bin/kirabonta share/applications/kirabonta.desktop
              "share/metainfo/$kb_appstream_id.metainfo.xml"
              share/icons/hicolor/scalable/apps/kirabonta.svg share/man/man1/kirabonta.1.gz
              share/doc/kirabonta/guide-ja.md)
for _kb_size in "${kb_icon_sizes[@]}"; do
    kb_installed+=("share/icons/hicolor/${_kb_size}x${_kb_size}/apps/kirabonta.png")
done
unset _kb_size
