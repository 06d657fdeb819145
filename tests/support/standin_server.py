#!/usr/bin/python3
"""A loopback stand-in of the online service for tests: it answers scripted replies, broken
ones included, and records every request it receives. It binds 127.0.0.1 only.

Two ways to use it:

* Standalone, for end-to-end runs of the program:
      python3 tests/support/standin_server.py --routes routes.json --port-file PORT \
          --log requests.jsonl [--port N] [--tls-dir DIR]
  It prints "port N" on standard output once it listens (and writes N to the port file),
  then serves until it gets SIGTERM or SIGINT.
* Driven by a test (tests/support/StandinServer.h does this with --control): commands
  arrive on standard input, one JSON object a line, and each gets an answer on standard
  output (see "Control commands" below). It stops when its standard input ends.

Routes. A route is a JSON object:
    {"method": "GET", "path": "/Browse.json", "reply": {...}}
    {"method": "*", "path": "/Static/", "prefix": true, "replies": [{...}, {...}]}
    {"method": "GET", "pattern": "^/[0-9]+_small\\.qzi$", "reply": {...}}
"method" "*" matches every method; "path" is compared with the request's path without its
query, exactly, or as a prefix with "prefix": true; "pattern" in its place is a regular
expression that must match the whole path. "query" (optional) must then equal the query
text after "?". Later routes win over earlier ones. With "replies", each request takes the
next reply and the last one repeats. A routes file holds a list of routes, or an object with
the member "routes". A request no route matches gets 404 "no route".

canned_service.json beside this script is a routes file that answers every endpoint of the
online service the program uses (start-up, sign-in, browsing, a save's record, data,
comments and thumbnails, votes, favourites, reports, tags, deleting, uploading) with
plausible replies, for end-to-end runs: --routes tests/support/canned_service.json.

Replies. Every member is optional:
    status        status code (200); "reason" overrides the reason text
    headers       list of [name, value] pairs, sent in order
    body          text (sent as UTF-8); body_base64: bytes; body_file: a file's bytes;
                  fill: N bytes of the pattern 0, 1, ..., 255, 0, 1, ...
                  json: any JSON value, sent as its text with the header
                  Content-Type: application/json (unless "headers" name one);
                  qzi: {"width": W, "height": H, "colour": [r, g, b]}: a thumbnail image
                  of the service's QZi format, W by H pixels of the colour (all optional:
                  153 by 96, grey); "colour" may also be "gradient"
    no_length     send no Content-Length: the body ends when the connection closes
    chunked       send the body in chunked coding, in pieces of chunk_size bytes (whole)
    raw / raw_base64   bytes sent exactly as given in place of a built reply; the
                  connection closes after them
    delay         seconds to wait before the first byte
    byte_delay    seconds between single bytes: every byte of the reply goes out alone
                  (0.001 splits a reply at every byte, 1 drips it)
    close_after   send only the first N bytes of the reply, then close the connection
    pause_after   send the first N bytes, wait "pause" seconds, then send the rest
    skip_body     answer without reading the request's body, then close the connection
    hold          a name: the reply waits until a "release" command names it
    close         close the connection after the reply (also when the client asks so)

Recorded requests (answers of "requests", lines of --log) hold: connection (a number per
accepted connection), method, target (as sent, absolute through a proxy), path, query,
version, headers ([name, value] in order), head (the raw bytes of the request line and
headers, blank line included), body, and for multipart/form-data bodies the parts (name,
filename or null, headers, body). In the log file bytes are base64 and texts are text.

Control commands (with --control), one JSON object a line on standard input:
    {"op": "route", ...a route...}    add a route
    {"op": "load", "file": F}          add every route of a routes file
    {"op": "release", "name": N}      let held replies named N go (now and later)
    {"op": "requests"}                the requests received so far
    {"op": "clear"}                   forget routes, requests and releases
    {"op": "quit"}                    stop
Every answer is a series of records "<key> <length>\\n<bytes>\\n" ended by "done 0\\n\\n";
"requests" sends per request "request", its fields, each header as "header.name" and
"header.value", each part as "part", "part.name", "part.filename" (absent when none),
"part.headers" (the raw header lines) and "part.body", then "end". An error in a command is
answered with a single "error" record before "done".
"""

import argparse
import base64
import bz2
import http
import json
import os
import re
import signal
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import threading
import time

HEAD_LIMIT = 1 << 20
BODY_LIMIT = 256 << 20


class Routes:
    """The scripted routes, the requests received and the released hold names."""

    def __init__(self, log_path=None):
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        self.routes = []
        self.requests = []
        self.released = set()
        self.log_path = log_path
        self.next_connection = 0

    def add(self, route):
        replies = route.get("replies")
        if replies is None:
            replies = [route.get("reply", {})]
        if not isinstance(replies, list) or not replies:
            raise ValueError("a route needs a reply or a list of replies")
        pattern = route.get("pattern")
        entry = {
            "method": route.get("method", "*"),
            "path": route.get("path", "/"),
            "prefix": bool(route.get("prefix", False)),
            "pattern": re.compile(pattern) if pattern is not None else None,
            "query": route.get("query"),
            "replies": replies,
            "taken": 0,
        }
        with self.lock:
            self.routes.append(entry)

    def load(self, path):
        with open(path, encoding="utf-8") as source:
            loaded = json.load(source)
        for route in loaded["routes"] if isinstance(loaded, dict) else loaded:
            self.add(route)

    def clear(self):
        with self.lock:
            self.routes = []
            self.requests = []
            self.released = set()

    def connection_number(self):
        with self.lock:
            self.next_connection += 1
            return self.next_connection

    def record(self, request):
        with self.lock:
            self.requests.append(request)
            if self.log_path:
                with open(self.log_path, "a", encoding="utf-8") as log:
                    log.write(json.dumps(log_form(request)) + "\n")

    def reply_for(self, method, path, query):
        with self.lock:
            for route in reversed(self.routes):
                if route["method"] not in ("*", method):
                    continue
                if route["pattern"] is not None:
                    if not route["pattern"].fullmatch(path):
                        continue
                elif route["prefix"]:
                    if not path.startswith(route["path"]):
                        continue
                elif path != route["path"]:
                    continue
                if route["query"] is not None and route["query"] != query:
                    continue
                replies = route["replies"]
                reply = replies[min(route["taken"], len(replies) - 1)]
                route["taken"] += 1
                return reply
        return {"status": 404, "body": "no route"}

    def release(self, name):
        with self.lock:
            self.released.add(name)
            self.changed.notify_all()

    def wait_released(self, name, stopping):
        with self.lock:
            while name not in self.released and not stopping.is_set():
                self.changed.wait(0.1)


def log_form(request):
    """A request as JSON: bytes as base64."""
    encoded = dict(request)
    for key in ("head", "body"):
        encoded[key] = base64.b64encode(request[key]).decode("ascii")
    encoded["parts"] = [
        dict(part, headers=base64.b64encode(part["headers"]).decode("ascii"),
             body=base64.b64encode(part["body"]).decode("ascii"))
        for part in request["parts"]
    ]
    return encoded


def header_value(headers, name):
    for key, value in headers:
        if key.lower() == name.lower():
            return value
    return None


def parse_multipart(content_type, body):
    """The parts of a multipart/form-data body, or [] when it is none or broken. The boundary
    parameter may follow a semicolon or a comma."""
    if content_type is None or not content_type.lower().startswith("multipart/form-data"):
        return []
    boundary = None
    for parameter in content_type.replace(",", ";").split(";")[1:]:
        key, _, value = parameter.strip().partition("=")
        if key.lower() == "boundary":
            boundary = value.strip().strip('"')
    if not boundary:
        return []
    delimiter = b"--" + boundary.encode("latin-1")
    if not body.startswith(delimiter):
        return []
    parts = []
    position = len(delimiter)
    while True:
        if body.startswith(b"--", position):
            return parts
        if not body.startswith(b"\r\n", position):
            return []
        position += 2
        end = body.find(b"\r\n" + delimiter, position)
        if end < 0:
            return []
        headers, separator, content = body[position:end].partition(b"\r\n\r\n")
        if not separator:
            return []
        name, filename = None, None
        for line in headers.split(b"\r\n"):
            key, _, value = line.decode("latin-1").partition(":")
            if key.strip().lower() != "content-disposition":
                continue
            for item in value.split(";"):
                item_key, _, item_value = item.strip().partition("=")
                if item_key == "name":
                    name = item_value.strip('"')
                elif item_key == "filename":
                    filename = item_value.strip('"')
        parts.append({"name": name, "filename": filename, "headers": headers + b"\r\n",
                      "body": content})
        position = end + 2 + len(delimiter)


def qzi_image(image):
    """A thumbnail of the QZi format: "QZi", a byte not read, the width and height as 16-bit
    little-endian numbers, then the red, green and blue planes in one bzip2 stream."""
    width = int(image.get("width", 153))
    height = int(image.get("height", 96))
    colour = image.get("colour", [128, 128, 128])
    if colour == "gradient":
        red = bytes((x * 255 // max(width - 1, 1)) for y in range(height) for x in range(width))
        green = bytes((y * 255 // max(height - 1, 1)) for y in range(height) for x in range(width))
        blue = bytes([128]) * (width * height)
    else:
        red, green, blue = (bytes([int(value)]) * (width * height) for value in colour)
    return b"QZi\x00" + struct.pack("<HH", width, height) + bz2.compress(red + green + blue)


def reply_bytes(reply):
    """The bytes of a reply, and whether the connection must close after them."""
    if "raw" in reply:
        return reply["raw"].encode("latin-1"), True
    if "raw_base64" in reply:
        return base64.b64decode(reply["raw_base64"]), True
    if "body_base64" in reply:
        body = base64.b64decode(reply["body_base64"])
    elif "body_file" in reply:
        with open(reply["body_file"], "rb") as source:
            body = source.read()
    elif "fill" in reply:
        body = bytes(i % 256 for i in range(int(reply["fill"])))
    elif "qzi" in reply:
        body = qzi_image(reply["qzi"])
    elif "json" in reply:
        body = json.dumps(reply["json"]).encode("utf-8")
    else:
        body = reply.get("body", "").encode("utf-8")
    status = int(reply.get("status", 200))
    reason = reply.get("reason")
    if reason is None:
        try:
            reason = http.HTTPStatus(status).phrase
        except ValueError:
            reason = "Status"
    lines = ["HTTP/1.1 %d %s" % (status, reason)]
    headers = reply.get("headers", [])
    lines += ["%s: %s" % (name, value) for name, value in headers]
    if "json" in reply and header_value(headers, "Content-Type") is None:
        lines.append("Content-Type: application/json")
    no_length = bool(reply.get("no_length"))
    if reply.get("chunked"):
        lines.append("Transfer-Encoding: chunked")
        size = int(reply.get("chunk_size", 0)) or max(len(body), 1)
        coded = b"".join(b"%x\r\n%s\r\n" % (len(body[i:i + size]), body[i:i + size])
                         for i in range(0, len(body), size))
        body = coded + b"0\r\n\r\n"
    elif not no_length:
        lines.append("Content-Length: %d" % len(body))
    close = no_length or bool(reply.get("close"))
    head = ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")
    return head + body, close


class Handler(socketserver.BaseRequestHandler):
    """One connection: requests one after another while the connection is kept."""

    def handle(self):
        server = self.server
        connection = self.request
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if server.tls_context is not None:
            try:
                connection = server.tls_context.wrap_socket(connection, server_side=True)
            except (ssl.SSLError, OSError):
                return
        number = server.routes.connection_number()
        stream = connection.makefile("rb")
        try:
            while not server.stopping.is_set():
                if not self.serve_one(connection, stream, number):
                    break
        except (ConnectionError, ssl.SSLError, OSError, ValueError):
            pass
        finally:
            stream.close()
            if connection is not self.request:
                try:
                    connection.close()
                except OSError:
                    pass

    def serve_one(self, connection, stream, number):
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            line = stream.readline(HEAD_LIMIT)
            if not line:
                return False
            if head == b"" and line in (b"\r\n", b"\n"):
                continue
            head += line
            if len(head) > HEAD_LIMIT:
                return False
        lines = head.decode("latin-1").split("\r\n")
        method, _, rest = lines[0].partition(" ")
        target, _, version = rest.rpartition(" ")
        headers = []
        for line in lines[1:]:
            if line:
                name, _, value = line.partition(":")
                headers.append([name, value.strip()])
        path = target
        if "://" in path:
            path = "/" + path.split("://", 1)[1].partition("/")[2]
        path, _, query = path.partition("?")
        reply = self.server.routes.reply_for(method, path, query)
        length = int(header_value(headers, "Content-Length") or 0)
        if length < 0 or length > BODY_LIMIT:
            return False
        body = b""
        if length and not reply.get("skip_body"):
            body = stream.read(length)
            if len(body) < length:
                return False
        request = {
            "connection": number, "method": method, "target": target, "path": path,
            "query": query, "version": version, "headers": headers, "head": head,
            "body": body, "parts": parse_multipart(header_value(headers, "Content-Type"), body),
        }
        self.server.routes.record(request)
        return self.send(connection, reply, headers)

    def send(self, connection, reply, headers):
        server = self.server
        data, close = reply_bytes(reply)
        if (header_value(headers, "Connection") or "").lower() == "close":
            close = True
        if "hold" in reply:
            server.routes.wait_released(reply["hold"], server.stopping)
        if reply.get("delay"):
            time.sleep(float(reply["delay"]))
        if "close_after" in reply:
            data = data[:int(reply["close_after"])]
            close = True
        if reply.get("skip_body"):
            close = True
        pieces = [data]
        if "pause_after" in reply:
            split = int(reply["pause_after"])
            pieces = [data[:split], data[split:]]
        byte_delay = float(reply.get("byte_delay", 0))
        for number, piece in enumerate(pieces):
            if number:
                time.sleep(float(reply.get("pause", 0)))
            if byte_delay > 0:
                for i in range(len(piece)):
                    if server.stopping.is_set():
                        return False
                    connection.sendall(piece[i:i + 1])
                    time.sleep(byte_delay)
            else:
                connection.sendall(piece)
        if close:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return False
        return True


class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, routes, tls_context):
        self.routes = routes
        self.tls_context = tls_context
        self.stopping = threading.Event()
        super().__init__(("127.0.0.1", port), Handler)


def tls_context(directory):
    """A server context over a self-signed certificate for 127.0.0.1 in the directory, made
    there (cert.pem, key.pem) with the openssl tool when it is not there yet."""
    certificate = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    if not os.path.exists(certificate):
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
             "-keyout", key, "-out", certificate],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


def write_record(out, key, value):
    if isinstance(value, str):
        value = value.encode("utf-8")
    out.write(b"%s %d\n" % (key.encode("ascii"), len(value)))
    out.write(value)
    out.write(b"\n")


def write_requests(out, requests):
    for request in requests:
        write_record(out, "request", b"")
        for key in ("connection", "method", "target", "path", "query", "version", "head", "body"):
            write_record(out, key, str(request[key]) if key == "connection" else request[key])
        for name, value in request["headers"]:
            write_record(out, "header.name", name.encode("latin-1"))
            write_record(out, "header.value", value.encode("latin-1"))
        for part in request["parts"]:
            write_record(out, "part", b"")
            write_record(out, "part.name", part["name"] or "")
            if part["filename"] is not None:
                write_record(out, "part.filename", part["filename"])
            write_record(out, "part.headers", part["headers"])
            write_record(out, "part.body", part["body"])
        write_record(out, "end", b"")


def control(server):
    """Commands from standard input until it ends or says quit."""
    out = sys.stdout.buffer
    for line in sys.stdin.buffer:
        if not line.strip():
            continue
        try:
            command = json.loads(line)
            op = command.get("op")
            if op == "route":
                server.routes.add(command)
            elif op == "load":
                server.routes.load(command["file"])
            elif op == "release":
                server.routes.release(command["name"])
            elif op == "requests":
                with server.routes.lock:
                    requests = list(server.routes.requests)
                write_requests(out, requests)
            elif op == "clear":
                server.routes.clear()
            elif op == "quit":
                write_record(out, "done", b"")
                out.flush()
                return
            else:
                raise ValueError("unknown op %r" % op)
        except (ValueError, KeyError, TypeError, OSError, re.error) as error:
            write_record(out, "error", str(error))
        write_record(out, "done", b"")
        out.flush()


def main():
    parser = argparse.ArgumentParser(description="Loopback stand-in of the online service.")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (0: a free one)")
    parser.add_argument("--port-file", help="file that receives the port number")
    parser.add_argument("--routes", help="JSON file of routes")
    parser.add_argument("--log", help="JSON-lines file that receives every request")
    parser.add_argument("--tls-dir", help="serve https with a self-signed certificate kept here")
    parser.add_argument("--control", action="store_true", help="take commands on standard input")
    arguments = parser.parse_args()

    routes = Routes(arguments.log)
    if arguments.routes:
        routes.load(arguments.routes)
    context = tls_context(arguments.tls_dir) if arguments.tls_dir else None
    server = Server(arguments.port, routes, context)
    port = server.server_address[1]
    if arguments.port_file:
        with open(arguments.port_file + ".part", "w", encoding="ascii") as port_file:
            port_file.write("%d\n" % port)
        os.replace(arguments.port_file + ".part", arguments.port_file)
    sys.stdout.write("port %d\n" % port)
    sys.stdout.flush()

    thread = threading.Thread(target=server.serve_forever, args=(0.05,), daemon=True)
    thread.start()
    if arguments.control:
        control(server)
    else:
        stop = threading.Event()
        signal.signal(signal.SIGTERM, lambda *_: stop.set())
        signal.signal(signal.SIGINT, lambda *_: stop.set())
        while not stop.wait(0.2):
            pass
    server.stopping.set()
    server.shutdown()
    server.server_close()


if __name__ == "__main__":
    main()
