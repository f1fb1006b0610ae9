# The test peers' TLS identity: a key and a self-signed certificate made for the test, or the
# pair a test hands over, and the certificate's SHA-256 fingerprint as the client pins it.
import hashlib, os, ssl, tempfile
from OpenSSL import crypto

def make(folder=None):
    folder = folder or tempfile.mkdtemp(prefix="kt_tls_")
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "test file server"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.sign(key, "sha256")
    certfile, keyfile = os.path.join(folder, "peer.crt"), os.path.join(folder, "peer.key")
    with open(certfile, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(keyfile, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return certfile, keyfile

def fingerprint(certfile):
    with open(certfile) as f:
        return hashlib.sha256(ssl.PEM_cert_to_DER_cert(f.read())).hexdigest()

def server_context(certfile, keyfile):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certfile, keyfile)
    return context
