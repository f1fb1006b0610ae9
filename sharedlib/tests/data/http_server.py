# A quiet HTTP server for the transfer tests on 127.0.0.1: serves a folder, or with "hang"
# accepts connections and never answers. A path ending "short.ini" announces more bytes than it
# sends, then closes. With a certificate and key after the folder it serves HTTPS ("own" makes a
# pair for the run). Prints the port; ends when killed (at most after 60 s).
import functools, http.server, os, socket, ssl, sys, threading
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

threading.Timer(60, lambda: os._exit(0)).start()
if sys.argv[1] == "hang":
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    held = []
    while True:
        held.append(listener.accept()[0])

class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if not self.path.endswith("short.ini"):
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"[GENERAL]\r\nVERSION=9\r\n")
        self.wfile.flush()
        self.close_connection = True

handler = functools.partial(Quiet, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
if len(sys.argv) > 2:
    import tls_cert
    certfile, keyfile = tls_cert.make() if sys.argv[2] == "own" else (sys.argv[2], sys.argv[3])
    server.socket = tls_cert.server_context(certfile, keyfile).wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
