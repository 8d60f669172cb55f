"""A web server on the loopback for the window tests: a page from elsewhere, and an answer that
asks to be saved as a file. Every connection goes to <log> as a line "connection", before what it
asks for (a warm-up of a connection asks for nothing), and every request's path, GET or POST, as a
line of its own.

Usage: foreign_server.py <port file> <log>   writes the port it listens on to <port file>
"""
import http.server
import sys


def log(line):
    with open(sys.argv[2], 'a') as file:
        file.write(line + '\n')


class Handler(http.server.BaseHTTPRequestHandler):
    def setup(self):
        log('connection')
        super().setup()

    def do_POST(self):
        self.do_GET()

    def do_GET(self):
        log(self.path)
        attachment = self.path.startswith('/attachment')
        body = b'saved from elsewhere\n' if attachment else b'<title>elsewhere</title>elsewhere'
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain' if attachment else 'text/html')
        if attachment:
            self.send_header('Content-Disposition', 'attachment; filename="elsewhere.txt"')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


# A thread for each connection: one that a warm-up left open and idle holds up no other.
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
with open(sys.argv[1], 'w') as port:
    port.write(str(server.server_address[1]))
server.serve_forever()
