"""The record of every request the server received, in order, byte for byte."""
import base64
import os
import threading
import time
import zlib


class Recorder:
    def __init__(self, folder):
        self._lock = threading.Lock()
        self._entries = []
        self._folder = folder
        self.sink = False
        self.page_bodies = False
        self.handshake_failures = []

    def add(self, method, path, headers, body, page=False):
        """Records a request; answers its entry, which the handler completes."""
        entry = {'time': time.time(), 'method': method, 'path': path,
                 'headers': [[k, v] for k, v in headers.items()], 'length': len(body)}
        if page:
            entry['page'] = True
            if not self.sink:
                entry['crc32'] = f'{zlib.crc32(body) & 0xffffffff:08x}'
        with self._lock:
            entry['seq'] = len(self._entries) + 1
            if page and self.page_bodies and not self.sink:
                entry['body_file'] = self._write_body(entry['seq'], body)
            elif not page:
                entry['body'] = base64.b64encode(body).decode('ascii')
                try:
                    entry['text'] = body.decode('utf-8')
                except UnicodeDecodeError:
                    pass
            self._entries.append(entry)
        return entry

    def _write_body(self, seq, body):
        folder = os.path.join(self._folder, 'bodies')
        os.makedirs(folder, mode=0o700, exist_ok=True)
        path = os.path.join(folder, f'{seq:06d}.body')
        with open(path, 'wb') as file:
            file.write(body)
        return path

    def note_handshake_failure(self, reason):
        with self._lock:
            self.handshake_failures.append({'time': time.time(), 'reason': reason})

    def entries(self, full_pages=False):
        with self._lock:
            entries = [dict(e) for e in self._entries]
        if full_pages:
            for entry in entries:
                if 'body_file' in entry:
                    with open(entry['body_file'], 'rb') as file:
                        entry['body'] = base64.b64encode(file.read()).decode('ascii')
        return entries
