// The one static file server for the browser build: `make web-serve` runs it, and the browser
// test and the browser benchmark import it. It serves one folder on 127.0.0.1 and nothing
// outside that folder.
//     node scripts/serve.mjs DIR [PORT]     (PORT 0 or none: 8080, or the next free one)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const FIRST_PORT = 8080;
const PORTS_TRIED = 100;

function handler(root) {
  return (request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const name = path.resolve(root, "." + path.posix.normalize(wanted === "/" ? "/index.html" : wanted));
    if (!name.startsWith(root + path.sep) || !fs.existsSync(name) || fs.statSync(name).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] || "application/octet-stream" });
    fs.createReadStream(name).pipe(response);
  };
}

// Serves `dir` on 127.0.0.1 at `port` (0: any free one); resolves to the listening server.
export function serve(dir, port = 0) {
  const server = http.createServer(handler(path.resolve(dir)));
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

async function main() {
  const [dir, portText] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error("usage: node scripts/serve.mjs DIR [PORT]   (DIR holds the browser build's index.html)");
    return 2;
  }
  const asked = Number(portText || 0);
  if (!Number.isInteger(asked) || asked < 0 || asked > 65535) {
    console.error(`not a port: ${portText}`);
    return 2;
  }
  const ports = asked ? [asked] : Array.from({ length: PORTS_TRIED }, (_, i) => FIRST_PORT + i);
  for (const port of ports) {
    try {
      const server = await serve(dir, port);
      console.log(`Spline is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
      return null;
    } catch (error) {
      if (error.code !== "EADDRINUSE") throw error;
    }
  }
  console.error(asked ? `port ${asked} is taken` : `no free port from ${FIRST_PORT} to ${FIRST_PORT + PORTS_TRIED - 1}`);
  return 1;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().then((code) => { if (code !== null) process.exit(code); });
}
