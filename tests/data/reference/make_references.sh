#!/ usr / bin / env bash
#Renders every SVG fixture in this folder(and paint_servers /, full /, full_text /) with rsvg - \
    convert(Debian package
#librsvg2 - bin) into the PNG of the same name, at the fixture's own width and
#height, composited onto white : the references of the render test.The
#fixtures of full / that rsvg - convert draws otherwise than browsers do are
#taken from headless Chromium instead(listed below).
set - euo pipefail cd "$(dirname " $0 ")" command - v rsvg - convert > / dev / null || {
    echo "rsvg-convert is missing (librsvg2-bin)" > &2;
    exit 1;
}
#The pictures the image fixtures show.
g++ -std=c++20 -I../../hostlib/fileformat full/make_pictures.cpp -lgif -lwebp -o /tmp/make_pictures.$$
(cd full && /tmp/make_pictures.$$)
rm -f /tmp/make_pictures.$$
#Fixtures that rsvg - convert draws otherwise than browsers, one a line.
#Chromium runs with the language en - US.
from_browser=(
  full/style_sheet_selectors.svg  # rsvg-convert applies no @media block
  full/images_full.svg            # it reads no WebP and samples pixelated pictures smoothly
  full/symbol_sized_by_use.svg    # it does not clip a symbol to its viewport
  full/gradient_href.svg          # it draws nothing for a gradient whose href chain loops
#(browsers draw what the chain gave before the loop)
  full/switch_languages.svg       # it evaluates systemLanguage only inside a switch
  full/transform_boxes.svg        # it takes no transform-box and no keywords in transform-origin
  full_text/baseline.svg          # it moves sub and super by other amounts than browsers
  full_text/textpath.svg          # it draws no textPath
  full_text/textpath_flow.svg     # it draws no textPath
  full_text/text_length.svg       # it does not fit textLength
  full_text/text_length_objects.svg # it does not fit textLength
  full_text/font_features.svg     # it draws no small capitals
  full_text/dominant_baseline.svg # it places some baselines otherwise
  full_text/vertical.svg          # it sets no vertical text
  full_text/vertical_baseline.svg # it sets no vertical text
  full_text/vertical_length.svg   # it sets no vertical text
  full_text/language.svg          # it reads xml:lang but not lang
  full/effects_shadow.svg         # it draws no feDropShadow
  full/effects_colour.svg         # it draws CSS filter functions otherwise
  full/effects_shapes.svg         # its filter regions start a pixel before the browser's
  full/effects_displace_tile.svg  # it stops with an error on this tile
  full/effects_image.svg          # it does not move an feImage's element to the subregion
  full/paint_order.svg            # it scales a non-scaling stroke with the transforms
  full/paint_order_markers.svg    # it draws the markers of content drawn through use on top
  full/clips_nested.svg           # it takes no clip-path on a clipPath or on its children
  full/text_non_scaling_stroke.svg  # it scales a non-scaling stroke with the transforms
  full/dash_starts.svg            # it starts the dashes of circles and ellipses elsewhere
                                  # and takes no pathLength
  full/effects_image_picture.svg  # it reads no WebP
  full/effects_filter_lists.svg   # it takes BackgroundImage and the paints otherwise, and
#draws no list that mixes functions and references
  full/effects_noise_light.svg    # it samples noise at pixel corners and stitches tiles
#from the subregion's corner
)
for svg in *.svg paint_servers/*.svg full/*.svg full_text/*.svg; do
  case $svg in full/emblem.svg|full/loop.svg) continue ;; esac  # shown by images_full.svg
  # a fixture with its features taken out, and the weights Chromium draws for
  # font_variations.svg (below): sources, not references
  case $svg in full_text/*_off.svg|full_text/font_variations_weights.svg) continue ;; esac
  rsvg-convert --background-color=white --format=png --output="${svg%.svg}.png" "$svg"
done
for svg in "${from_browser[@]}"; do
  size=$(rsvg-convert --format=png "$svg" | python3 -c 'import sys,struct; d=sys.stdin.buffer.read(24); print("%d,%d" % struct.unpack(">II", d[16:24]))')
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" \
    --screenshot="$PWD/${svg%.svg}.png" "file://$PWD/$svg" 2>/dev/null
done
# Chromium applies no font-variation-settings to the installed variable face;
# it draws the same axis positions from font-weight.
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=300,130 \
  --screenshot="$PWD/full_text/font_variations.png" "file://$PWD/full_text/font_variations_weights.svg" 2>/dev/null
rsvg-convert --version
