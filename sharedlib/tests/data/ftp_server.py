# A real FTP server for the transfer tests: 127.0.0.1 only, one user, root folder given. Explicit
# FTP over TLS is required on the control and the data connections, with the key and certificate
# given (or a pair made for the run); "plain" in their place serves plain FTP without TLS. It tells
# a file's SHA-256 (HASH); a last argument "keep" makes it refuse to store over a file it has, as
# the teacher's server does. Prints the port and the certificate's fingerprint, then serves until
# killed (and at most 120 s).
import hashlib, logging, os, sys, threading
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer
import tls_cert

config_logging(level=logging.ERROR)

keep = sys.argv[-1] == "keep"
if keep:
    sys.argv.pop()
root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if len(sys.argv) > 4 and sys.argv[4] == "plain":
    handler = FTPHandler
    print_fingerprint = "-"
else:
    certfile, keyfile = (sys.argv[4], sys.argv[5]) if len(sys.argv) > 5 else tls_cert.make()
    handler = TLS_FTPHandler
    handler.certfile, handler.keyfile = certfile, keyfile
    handler.tls_control_required = True
    handler.tls_data_required = True
    print_fingerprint = tls_cert.fingerprint(certfile)


class Handler(handler):
    proto_cmds = dict(handler.proto_cmds)
    proto_cmds["HASH"] = dict(perm="r", auth=True, arg=True, help="Syntax: HASH <SP> file-name.")

    def ftp_HASH(self, path):
        if not os.path.isfile(path):
            return self.respond("550 No such file.")
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        size = os.path.getsize(path)
        self.respond("213 SHA-256 0-%d %s %s" % (max(size - 1, 0), digest, self.fs.fs2ftp(path)))

    def ftp_STOR(self, file, mode="w"):
        if keep and "w" in mode and os.path.exists(file):
            return self.respond("550 Not allowed.")
        return super().ftp_STOR(file, mode)


handler = Handler
handler.authorizer = authorizer
handler.permit_foreign_addresses = False
server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], print_fingerprint, flush=True)
threading.Timer(120, lambda: os._exit(0)).start()
server.serve_forever(timeout=0.2)
