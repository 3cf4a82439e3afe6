// A static server for the site, as a web server with precompressed files
// serves it: a file's .br or .gz sibling goes out in its place, with its
// Content-Encoding, to a browser that takes it.
//   node web/serve.js SITE_DIR [PORT]     (127.0.0.1 only; PORT 0: any free)
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.png': 'image/png', '.ttf': 'font/ttf',
};

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch (e) {
    return false;
  }
}

function createServer(site) {
  const root = path.resolve(site);
  return http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    const file = path.join(root, path.normalize(name.endsWith('/') ? name + 'index.html' : name));
    if (!file.startsWith(root + path.sep) || !isFile(file)) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding' };
    const accepted = request.headers['accept-encoding'] || '';
    let sent = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (new RegExp(`\\b${encoding}\\b`).test(accepted) && isFile(file + suffix)) {
        headers['Content-Encoding'] = encoding;
        sent = file + suffix;
        break;
      }
    }
    // Validated on each use, so a new build is taken at once and an old one costs no transfer.
    const info = fs.statSync(sent);
    headers['ETag'] = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    headers['Cache-Control'] = 'no-cache';
    if (request.headers['if-none-match'] === headers['ETag']) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(sent).pipe(response);
  });
}

module.exports = { createServer };

if (require.main === module) {
  const site = process.argv[2], port = Number(process.argv[3] || 8640);
  if (!site || !isFile(path.join(site, 'index.html'))) {
    console.error('usage: node web/serve.js SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = createServer(site).listen(port, '127.0.0.1', () => {
    console.log(`Quillory on http://127.0.0.1:${server.address().port}/ (Ctrl-C ends it)`);
  });
}
