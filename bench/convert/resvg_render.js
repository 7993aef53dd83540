// Renders an SVG file with resvg (npm package @resvg/resvg-js, installed
// outside the project; see time_workloads.sh) at a width and height, like
// the other renderers of the timing: node resvg_render.js IN.svg OUT.png W H
// [fonts]; with "fonts" the system's fonts are loaded (for files with text).
const fs = require('fs');
const { Resvg } = require('@resvg/resvg-js');

const [input, output, width, height, fonts] = process.argv.slice(2);
const svg = fs.readFileSync(input);
// Fitted to the width like rsvg-convert -w; the height follows the aspect.
const resvg = new Resvg(svg, {
  fitTo: { mode: 'width', value: Number(width) },
  background: 'white',
  font: { loadSystemFonts: fonts === 'fonts' },
});
const png = resvg.render().asPng();
fs.writeFileSync(output, png);
void height;
