# Sourced by scripts/make-release.sh: sets seal_folder, tar_gz_of and zip_of. Each archive holds
# one folder, its entries sorted by name, owned by 0:0, modes 0755 or 0644, every time
# $SOURCE_DATE_EPOCH: the same folder gives the same bytes wherever and whenever it is packed.

# seal_folder FOLDER: brings the folder's modes to 0755 (folders and programs) and 0644 (the rest)
# and writes FOLDER/SHA256SUMS, the checksum of every other file.
seal_folder() {
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f -perm /111 -exec chmod 755 {} +
  find "$1" -type f ! -perm /111 -exec chmod 644 {} +
  (
    cd "$1"
    find . -type f ! -path ./SHA256SUMS -printf '%P\0' | LC_ALL=C sort -z |
      xargs -0 sha256sum -- >SHA256SUMS
  )
  chmod 644 "$1/SHA256SUMS"
}

# tar_stream FOLDER: the folder as a tar archive on standard output, under its own name.
tar_stream() {
  tar -C "$(dirname "$1")" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --hard-dereference -cf - "$(basename "$1")"
}

# tar_gz_of FOLDER ARCHIVE.tar.gz
tar_gz_of() {
  tar_stream "$1" | gzip -9 -n >"$2"
}

# zip_of FOLDER ARCHIVE.zip: converted from the tar stream, which gives it the same order, modes
# and times and no access or change times.
zip_of() {
  tar_stream "$1" | TZ=UTC bsdtar --format zip --options zip:compression=deflate -cf "$2" @-
}
