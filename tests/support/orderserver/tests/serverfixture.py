"""A server for one test class, run in this process on a thread, and a client that speaks to it
as the designer will: TLS trusting only the server's CA, XML posted as text/xml."""
import http.client
import json
import os
import shutil
import ssl
import tempfile
import threading
import unittest
from xml.etree import ElementTree

from localorder import main

REQUESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'requests')
ACCOUNT_EMAIL = 'anna.berg@example.org'


def request_text(name, **values):
    """A hand-written request with its placeholders (@DTD@, @OCSID@, ...) filled in."""
    with open(os.path.join(REQUESTS, name + '.xml'), 'rb') as file:
        text = file.read().decode('utf-8')
    for key, value in values.items():
        text = text.replace('@' + key.upper() + '@', value)
    return text


class Reply:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body
        self.root = ElementTree.fromstring(body)
        status_block = self.root[0]
        self.code = status_block[0].text
        self.text = status_block.find('errortext').text
        self.content = self.root.find('content')

    def value(self, tag):
        element = self.content.find(tag) if self.content is not None else None
        return None if element is None else (element.text or '')


class ServerTestCase(unittest.TestCase):
    """Starts one server for the class; each test gets a fresh session through `open_session`."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='orderserver-test-')
        cls.running = main.start(state_folder=os.path.join(cls.folder, 'state'))
        cls.info = cls.running.info
        cls.thread = threading.Thread(target=cls.running.server.serve_forever,
                                      kwargs={'poll_interval': 0.05}, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.running.server.shutdown()
        cls.running.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def tearDown(self):
        self.control('POST', '/control/faults', [])

    # Transport

    @classmethod
    def tls_context(cls):
        return ssl.create_default_context(cafile=cls.info['ca_file'])

    def connection(self):
        return http.client.HTTPSConnection('127.0.0.1', self.info['port'],
                                           context=self.tls_context(), timeout=30)

    def exchange(self, method, path, body=b'', headers=None):
        connection = self.connection()
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def post(self, text, endpoint='controller'):
        status, headers, body = self.exchange(
            'POST', f'/xtci2.1/{endpoint}', text.encode('utf-8'), {'Content-Type': 'text/xml'})
        return Reply(status, headers, body)

    def send(self, name, endpoint='controller', **values):
        values.setdefault('dtd', self.info['dtd_url'])
        values.setdefault('xtcidtd', self.info['dtd_url'])
        return self.post(request_text(name, **values), endpoint)

    def control(self, method, path, value=None):
        body = json.dumps(value).encode() if value is not None else b''
        status, _headers, data = self.exchange(method, path, body,
                                               {'Content-Type': 'application/json'})
        return status, json.loads(data)

    def log(self):
        return self.control('GET', '/control/log')[1]['requests']

    def state(self):
        return self.control('GET', '/control/state')[1]

    # Steps of an order

    def open_session(self, login=True):
        reply = self.send('session_request')
        self.assertEqual(reply.code, '0')
        ocsid = reply.value('ocsid')
        if login:
            self.assertEqual(self.send('login_request', ocsid=ocsid).code, '0')
        return ocsid

    def declare(self, ocsid, text=None):
        reply = self.post(text or request_text('orderdeclaration_request',
                                               dtd=self.info['dtd_url'], ocsid=ocsid))
        self.assertEqual(reply.code, '0', reply.text)
        return reply

    def page_body(self, uplid, filename, data, boundary='0455152039979408096967944958'):
        """A page request's body, written from the pieces the client sends."""
        return (f'--{boundary}\r\n'.encode() +
                b'Content-Disposition: form-data; name="uplid"\r\n\r\n' + uplid.encode() +
                f'\r\n--{boundary}\r\n'.encode() +
                f'Content-Disposition: form-data; name="file"; filename="{filename}"\r\n\r\n'
                .encode() + data + f'\r\n--{boundary}--\r\n'.encode())

    def upload(self, url, uplid, filename, data, boundary='0455152039979408096967944958'):
        path = url.split(f'{self.info["port"]}', 1)[1]
        status, _headers, body = self.exchange(
            'POST', path, self.page_body(uplid, filename, data, boundary),
            {'Content-Type': f'multipart/form-data; boundary={boundary}'})
        return Reply(status, _headers, body)

    def upload_list(self, ocsid):
        reply = self.send('uploadctrl_request', ocsid=ocsid)
        entries = [] if reply.content is None else [
            {child.tag: child.text for child in upload} for upload in reply.content]
        return reply, entries
