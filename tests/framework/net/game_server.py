"""A game server on loopback that shares no code with the client.

Usage: game_server.py FOLDER. It writes its certificate, which is for "localhost", to
FOLDER/server.pem, and prints its ports as a Lua table. A client's first frame is never enciphered,
and holds an order: a verb, the key or "-" for none, and an argument. A WebSocket path
/answer?NAME=VALUE adds that header to the handshake's answer. The ports "answers" and
"tls_answers" give the answers of serve_answer, without TLS and with it.
"""

import asyncio
import datetime
import random
import socket
import ssl
import struct
import sys
import urllib.parse

import websockets
from cryptography import x509
from cryptography.hazmat.primitives import hashes, padding, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

HEADER = struct.Struct("<2si10s")
LONGEST_FRAME = 65536


class Player:
    def __init__(self, read, write, write_unframed=None, transport=None):
        self.read, self.write = read, write
        self.write_unframed = write_unframed or write
        self.transport = transport
        self.pending = bytearray()
        self.cipher = None

    async def take(self, count):
        while len(self.pending) < count:
            piece = await self.read()
            if not piece:
                raise EOFError
            self.pending += piece
        taken = bytes(self.pending[:count])
        del self.pending[:count]
        return taken

    async def receive(self):
        magic, length, reserved = HEADER.unpack(await self.take(HEADER.size))
        assert magic == b"BM" and reserved == bytes(10)
        payload = await self.take(length)
        if not self.cipher:
            return payload
        decryptor, unpadder = self.cipher.decryptor(), padding.PKCS7(128).unpadder()
        padded = decryptor.update(payload) + decryptor.finalize()
        return unpadder.update(padded) + unpadder.finalize()

    def frame(self, payload):
        if self.cipher:
            encryptor, padder = self.cipher.encryptor(), padding.PKCS7(128).padder()
            padded = padder.update(payload) + padder.finalize()
            payload = encryptor.update(padded) + encryptor.finalize()
        return HEADER.pack(b"BM", len(payload), b"not zeroes") + payload

    async def serve(self):
        verb, key, argument = (await self.receive()).split(b" ", 2)
        if key != b"-":
            self.cipher = Cipher(algorithms.AES(key), modes.CBC(key[:16]))
        try:
            await getattr(self, verb.decode())(argument)
        except (EOFError, ConnectionError, websockets.ConnectionClosed):
            pass

    async def mirror(self, _):
        """Answers each payload with its reverse."""
        while True:
            await self.write(self.frame((await self.receive())[::-1]))

    async def stream(self, count):
        """Payload i repeats "i;", and a last one has the sum of the sizes. Cut at random."""
        rng = random.Random(count)
        longest = LONGEST_FRAME - HEADER.size - bool(self.cipher)
        sizes = [rng.choice([0, longest, rng.randint(0, longest)] + [rng.randint(0, 300)] * 9)
                 for _ in range(int(count))]
        payloads = [(b"%d;" % i * (size // 2 + 1))[:size] for i, size in enumerate(sizes, 1)]
        data = b"".join(map(self.frame, payloads + [b"%d" % sum(sizes)]))
        start = 0
        while start < len(data):
            size = rng.randint(1, rng.choice([20, 20, 2000, 200000]))
            await self.write(data[start:start + size])
            start += size
        await self.take(1)

    async def raw(self, data):
        await self.write(data)
        await self.take(1)

    async def wire(self, data):
        """Writes the bytes as they are, past any WebSocket framing."""
        await self.write_unframed(data)
        await self.take(1)

    async def deaf(self, data):
        """Writes the bytes past any WebSocket framing, then reads nothing, so answers no close."""
        await self.write_unframed(data)
        self.transport.pause_reading()
        await asyncio.sleep(10)
        self.transport.abort()

    async def jam(self, data):
        """Reads nothing until a write of the client's is under way, then writes the bytes past any
        WebSocket framing, and takes in all that follows without answering any of it. Over TLS, the
        TLS layer still answers the client's shutdown."""
        self.transport.pause_reading()
        await asyncio.sleep(0.5)
        await self.write_unframed(data)
        self.transport.set_protocol(asyncio.Protocol())
        self.transport.resume_reading()
        await asyncio.sleep(10)
        self.transport.abort()

    async def flood(self, size):
        data = self.frame(bytes(int(size))) * 4000
        while True:
            await self.write(data)
            await asyncio.sleep(0)

    async def close(self, farewell):
        await self.write(self.frame(farewell))


async def serve_tcp(reader, writer):
    async def write(data):
        writer.write(data)
        await writer.drain()

    writer.get_extra_info("socket").setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    try:
        await Player(lambda: reader.read(1 << 20), write).serve()
    except (EOFError, ConnectionError):
        pass
    finally:
        writer.close()


async def serve_web_socket(peer):
    # The client must pass over a text message, and answer a ping.
    await peer.send("welcome")
    await (await peer.ping())

    async def write_unframed(data):
        peer.transport.write(data)

    await Player(peer.recv, peer.send, write_unframed, peer.transport).serve()
    await peer.close(4000, peer.path)


async def serve_answer(reader, writer):
    """Answers an upgrade to /trailers with a chunked body whose trailer lines go on for 64 MiB,
    and one to /declined/N with a refusal of N bytes in all."""
    try:
        path = (await reader.readuntil(b"\r\n\r\n")).split(b" ", 2)[1].decode()
        if path == "/trailers":
            writer.write(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n")
            lines = (b"X-T: " + b"t" * 1000 + b"\r\n") * 1024
            for _ in range(64):
                writer.write(lines)
                await writer.drain()
        else:
            head = b"HTTP/1.1 403 Forbidden\r\nContent-Length: %7d\r\n\r\n"
            body = int(path.split("/")[-1]) - len(head % 0)
            writer.write(head % body + b"b" * body)
        await reader.read()
    except (OSError, asyncio.IncompleteReadError):
        pass
    finally:
        writer.close()


def answer_headers(path, _):
    url = urllib.parse.urlsplit(path)
    return urllib.parse.parse_qsl(url.query) if url.path == "/answer" else []


def make_tls_context(folder):
    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(x509.NameOID.COMMON_NAME, "test server")])
    now, day = datetime.datetime.utcnow(), datetime.timedelta(days=1)
    certificate = (
        x509.CertificateBuilder(name, name, key.public_key(), 1, now - day, now + day)
        .add_extension(x509.SubjectAlternativeName([x509.DNSName("localhost")]), False)
        .sign(key, hashes.SHA256()))
    pem = serialization.Encoding.PEM
    with open(folder + "/server.pem", "wb") as file:
        file.write(certificate.public_bytes(pem))
        file.write(key.private_bytes(pem, serialization.PrivateFormat.PKCS8,
                                     serialization.NoEncryption()))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder + "/server.pem")
    return context


async def main(folder):
    host = "127.0.0.1"
    tls = make_tls_context(folder)
    options = {"max_size": None, "ping_interval": None, "extra_headers": answer_headers}
    servers = {
        "tcp": await asyncio.start_server(serve_tcp, host, 0),
        "ws": await websockets.serve(serve_web_socket, host, 0, **options),
        "wss": await websockets.serve(serve_web_socket, host, 0, ssl=tls,
                                      **options),
    }
    servers["answers"] = await asyncio.start_server(serve_answer, host, 0)
    servers["tls_answers"] = await asyncio.start_server(serve_answer, host, 0, ssl=tls)
    sockets = {name: list(server.sockets)[0] for name, server in servers.items()}

    # One port refuses, since nothing listens. One never answers, since its backlog is full.
    sockets["refusing"] = socket.socket()
    sockets["refusing"].bind((host, 0))
    sockets["silent"] = socket.create_server((host, 0), backlog=0)
    fillers = [socket.socket() for _ in range(4)]
    for filler in fillers:
        filler.setblocking(False)
        filler.connect_ex(sockets["silent"].getsockname())

    ports = ", ".join(f"{name} = {each.getsockname()[1]}" for name, each in sockets.items())
    print("{" + ports + "}", flush=True)
    await asyncio.Future()


asyncio.run(main(sys.argv[1]))
