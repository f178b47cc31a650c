"""Each scripted fault as a client sees it on a raw TLS socket."""
import socket
import threading
import time

from tests.serverfixture import ServerTestCase, request_text


class RawAnswer:
    def __init__(self, data):
        self.data = data
        head, _, self.body = data.partition(b'\r\n\r\n')
        lines = head.split(b'\r\n')
        self.status_line = lines[0]
        self.headers = {}
        for line in lines[1:]:
            key, _, value = line.partition(b':')
            self.headers[key.strip().lower().decode()] = value.strip().decode()

    @property
    def status(self):
        return int(self.status_line.split()[1]) if self.status_line else None

    @property
    def announced(self):
        return int(self.headers.get('content-length', -1))


class FaultTest(ServerTestCase):
    def raw(self, path, body, content_type='text/xml', send_all=True):
        """Sends one request on a fresh TLS socket and reads until the server closes it."""
        plain = socket.create_connection(('127.0.0.1', self.info['port']), timeout=30)
        connection = self.tls_context().wrap_socket(plain, server_hostname='127.0.0.1')
        head = (f'POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: {content_type}\r\n'
                f'Content-Length: {len(body)}\r\nConnection: close\r\n\r\n').encode()
        received = bytearray()
        try:
            connection.sendall(head + body)
        except OSError:
            pass
        try:
            while True:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                received += chunk
        except OSError:
            pass
        finally:
            connection.close()
        return RawAnswer(bytes(received))

    def session_body(self):
        return request_text('session_request', dtd=self.info['dtd_url']).encode()

    def script(self, *faults):
        status, _answer = self.control('POST', '/control/faults', list(faults))
        self.assertEqual(status, 200)

    def test_each_fault_on_an_xml_request(self):
        rows = [
            ('error', {'action': 'error', 'code': '999', 'text': 'Weekly maintenance'},
             lambda a: a.status == 200 and b'<errorcode>999</errorcode>' in a.body
             and b'Weekly maintenance' in a.body),
            ('drop', {'action': 'drop'}, lambda a: a.data == b''),
            ('short', {'action': 'short'},
             lambda a: a.status == 200 and 0 < len(a.body) < a.announced),
            ('HTTP 500', {'action': 'http', 'status': 500},
             lambda a: a.status == 500 and a.body.startswith(b'<!DOCTYPE html>')),
            ('HTTP 503', {'action': 'http', 'status': 503},
             lambda a: a.status == 503 and b'Service Unavailable' in a.body),
            ('not UTF-8', {'action': 'not_utf8'}, self.not_utf8),
            ('oversize', {'action': 'oversize', 'bytes': 3 * 1024 * 1024},
             lambda a: a.announced == 3 * 1024 * 1024 == len(a.body)),
        ]
        for what, fault, seen in rows:
            with self.subTest(what):
                self.script(dict(fault, root='session_request'))
                answer = self.raw('/xtci2.1/controller', self.session_body())
                self.assertTrue(seen(answer), answer.data[:300])
                entry = self.log()[-1]
                self.assertEqual((entry['root'], entry['fault']),
                                 ('session_request', fault['action']))

    @staticmethod
    def not_utf8(answer):
        try:
            answer.body.decode('utf-8')
        except UnicodeDecodeError:
            return answer.status == 200
        return False

    def test_a_delay_comes_before_the_normal_reply(self):
        self.script({'root': 'session_request', 'action': 'delay', 'seconds': 0.4})
        start = time.monotonic()
        answer = self.raw('/xtci2.1/controller', self.session_body())
        self.assertGreaterEqual(time.monotonic() - start, 0.4)
        self.assertIn(b'<errorcode>0</errorcode>', answer.body)
        self.assertIn(b'<ocsid>', answer.body)

    def test_a_hold_waits_for_the_release_then_answers_normally(self):
        self.script({'root': 'session_request', 'action': 'hold'})
        answers = []
        sender = threading.Thread(
            target=lambda: answers.append(self.raw('/xtci2.1/controller', self.session_body())))
        sender.start()
        sender.join(0.5)
        self.assertTrue(sender.is_alive())
        self.assertEqual(self.control('POST', '/control/release', {})[0], 200)
        sender.join(10)
        self.assertFalse(sender.is_alive())
        self.assertIn(b'<errorcode>0</errorcode>', answers[0].body)
        # New faults hold again.
        self.script({'root': 'session_request', 'action': 'hold', 'seconds': 0.3})
        start = time.monotonic()
        self.raw('/xtci2.1/controller', self.session_body())
        self.assertGreaterEqual(time.monotonic() - start, 0.3)

    def test_only_the_nth_occurrence_of_a_root_is_hit(self):
        self.script({'root': 'session_request', 'nth': 2, 'action': 'error', 'code': '50'})
        codes = [self.send('session_request').code for _ in range(3)]
        self.assertEqual(codes, ['0', '50', '0'])
        status, faults = self.control('GET', '/control/faults')
        self.assertEqual((faults['faults'][0]['seen'], faults['faults'][0]['fired']), (3, 1))

    def test_an_upload_is_cut_after_n_bytes_of_its_body(self):
        ocsid = self.open_session()
        self.declare(ocsid)
        _reply, entries = self.upload_list(ocsid)
        entry = next(e for e in entries if e['filename'] == 'Page002.jrv')
        self.script({'upload': 'Page002.jrv', 'action': 'cut_upload', 'bytes': 100})
        body = self.page_body(entry['uplid'], 'Page002.jrv', b'p' * 1300)
        path = entry['uplurl'].split(str(self.info['port']), 1)[1]
        answer = self.raw(path, body, 'multipart/form-data; boundary=0455152039979408096967944958')
        self.assertEqual(answer.data, b'')
        record = self.log()[-1]
        self.assertEqual((record['length'], record['fault']), (100, 'cut_upload'))
        _reply, left = self.upload_list(ocsid)
        self.assertIn('Page002.jrv', [e['filename'] for e in left])

    def test_a_page_fault_hits_only_its_page(self):
        ocsid = self.open_session()
        self.declare(ocsid)
        _reply, entries = self.upload_list(ocsid)
        self.script({'upload': 'Page003.jrv', 'action': 'error', 'code': '50', 'text': 'Full'})
        sizes = {'Page001.jrv': 1200, 'Page002.jrv': 1300, 'Page003.jrv': 1400}
        codes = {e['filename']: self.upload(e['uplurl'], e['uplid'], e['filename'],
                                            b'q' * sizes[e['filename']]).code for e in entries}
        self.assertEqual(codes, {'Page001.jrv': '0', 'Page002.jrv': '0', 'Page003.jrv': '50'})

    def test_faults_that_cannot_be_played_are_refused(self):
        rows = [{'action': 'error'}, {'root': 'x', 'upload': 'y', 'action': 'drop'},
                {'root': 'session_request', 'action': 'explode'},
                {'root': 'session_request', 'action': 'cut_upload'},
                {'root': 'session_request', 'action': 'http', 'status': 404},
                {'root': 'session_request', 'action': 'delay', 'seconds': 'long'},
                {'root': 'session_request', 'action': 'error', 'nth': 0}]
        for fault in rows:
            with self.subTest(fault=fault):
                self.assertEqual(self.control('POST', '/control/faults', [fault])[0], 400)
        self.assertEqual(self.send('session_request').code, '0')
