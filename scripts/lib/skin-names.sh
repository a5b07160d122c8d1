# Sourced by the screenshot scripts: sets with_skin (the sample disc's Autorun.inf in a skin) and
# skin_slug (file names for skins).

# with_skin FILE NAME: the Autorun.inf FILE (Windows-1254 text) with [Window] Skin set to the UTF-8
# NAME after the [Window] header, on standard output.
with_skin() {
  local name
  name=$(printf '%s' "$2" | iconv -f UTF-8 -t CP1254)
  sed "s/^\[Window\]\r\$/[Window]\r\nSkin=$name\r/" "$1"
}

# skin_slug NAME: the UTF-8 skin name in ASCII lower case, '-' for anything but letters and digits.
skin_slug() {
  printf '%s' "$1" | iconv -f UTF-8 -t ASCII//TRANSLIT | tr -c 'A-Za-z0-9\n' '-' | tr 'A-Z' 'a-z'
}
