// Runs the browser build under node with the given arguments:
//   node --no-experimental-fetch web/node-run.js SITE/quillory.js ARGUMENTS...
// (the journals' verify mode). Its files are found beside quillory.js.
const path = require('path');
const game = path.resolve(process.argv[2]);
require(game)({
  arguments: process.argv.slice(3),
  locateFile: (file) => path.join(path.dirname(game), file),
  dataDirectory: path.join(path.dirname(game), 'data'),
});
