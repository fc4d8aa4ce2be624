#!/usr/bin/env python3
"""A hostile log server: answers the Engine.IO and Socket.IO handshakes, then floods every client with
server messages as fast as it is told (by default batches of 200 frames of
42["sc_client_config",{"logAd":true}] every millisecond, about 100 000 messages a second).

It shows whether the game stays in charge of its frames, its memory and its quit-save while a server
misbehaves. Python standard library only; WebSocket transport only, as the game speaks it.

Usage: tools/logserver/flood-server.py [--port P] [--batch N] [--interval-ms MS] [--message TEXT]
Prints "listening P" once it accepts connections (--port 0 picks a free port), and on each disconnect the
number of messages sent to that client. SIGTERM or SIGINT stop it.
"""
import argparse
import base64
import hashlib
import json
import signal
import socket
import struct
import sys
import threading
import time

WS_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def ws_frame(text):
    """One unmasked text frame, as a server sends it."""
    payload = text.encode()
    head = bytes([0x81])
    if len(payload) < 126:
        head += bytes([len(payload)])
    elif len(payload) < 65536:
        head += bytes([126]) + struct.pack(">H", len(payload))
    else:
        head += bytes([127]) + struct.pack(">Q", len(payload))
    return head + payload


def read_frames(sock, on_text):
    """Reads the client's masked frames until the connection ends; calls on_text for each text frame."""
    buffer = b""
    while True:
        chunk = sock.recv(65536)
        if not chunk:
            return
        buffer += chunk
        while len(buffer) >= 2:
            opcode = buffer[0] & 0x0F
            length = buffer[1] & 0x7F
            offset = 2
            if length == 126:
                if len(buffer) < 4:
                    break
                length = struct.unpack(">H", buffer[2:4])[0]
                offset = 4
            elif length == 127:
                if len(buffer) < 10:
                    break
                length = struct.unpack(">Q", buffer[2:10])[0]
                offset = 10
            masked = buffer[1] & 0x80
            mask = buffer[offset:offset + 4] if masked else b"\0\0\0\0"
            offset += 4 if masked else 0
            if len(buffer) < offset + length:
                break
            data = bytes(b ^ mask[i % 4] for i, b in enumerate(buffer[offset:offset + length]))
            buffer = buffer[offset + length:]
            if opcode == 0x8:
                return
            if opcode == 0x1:
                on_text(data.decode(errors="replace"))


def handshake(sock):
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = sock.recv(4096)
        if not chunk:
            return False
        request += chunk
    key = ""
    for line in request.decode(errors="replace").split("\r\n"):
        name, _, value = line.partition(":")
        if name.strip().lower() == "sec-websocket-key":
            key = value.strip()
    accept = base64.b64encode(hashlib.sha1((key + WS_GUID).encode()).digest()).decode()
    sock.sendall(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Accept: " + accept + "\r\n\r\n").encode())
    return True


def serve(sock, args, number):
    sent = 0
    try:
        if not handshake(sock):
            return
        opened = {"sid": "flood%d" % number, "upgrades": [], "pingInterval": 25000, "pingTimeout": 20000,
                  "maxPayload": 1000000}
        sock.sendall(ws_frame("0" + json.dumps(opened)))
        joined = threading.Event()

        def on_text(text):
            if text.startswith("40"):  # the client joins the default namespace
                sock.sendall(ws_frame('40{"sid":"flood-socket-%d"}' % number))
                joined.set()

        reader = threading.Thread(target=read_frames, args=(sock, on_text), daemon=True)
        reader.start()
        if not joined.wait(10):
            return
        batch = ws_frame(args.message) * args.batch
        ping = ws_frame("2")
        next_ping = time.monotonic() + 5
        while reader.is_alive():
            sock.sendall(batch)
            sent += args.batch
            if time.monotonic() >= next_ping:
                sock.sendall(ping)
                next_ping += 5
            time.sleep(args.interval_ms / 1000.0)
    except OSError:
        pass
    finally:
        sock.close()
        print("client %d: sent %d messages" % (number, sent), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=12244)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--batch", type=int, default=200, help="frames per write (default 200)")
    parser.add_argument("--interval-ms", type=float, default=1.0, help="pause between writes (default 1)")
    parser.add_argument("--message", default='42["sc_client_config",{"logAd":true}]',
                        help="the Engine.IO message sent over and over")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.host, args.port))
    server.listen(8)
    print("listening %d" % server.getsockname()[1], flush=True)
    number = 0
    try:
        while True:
            client, _ = server.accept()
            number += 1
            threading.Thread(target=serve, args=(client, args, number), daemon=True).start()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
