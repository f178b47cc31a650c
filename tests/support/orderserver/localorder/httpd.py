"""The HTTP side: TLS on 127.0.0.1, the protocol's addresses, the pages, the test control and the
scripted faults, with direct control of what goes out on the socket."""
import copy
import json
import os
import re
import ssl
import threading
import tempfile
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit
from xml.etree import ElementTree

from . import payment, replies
from .declaration import is_plain_name
from .faults import MAX_DELAY_SECONDS, FaultError
from .multipart import FormError, read_page_form
from .protocol import CONTROLLER, LOAD_BALANCER
from .replies import Reply
from .requestxml import RequestRefused, parse_request

MAX_XML_BYTES = 16 * 1024 * 1024
MAX_PAGE_BYTES = 256 * 1024 * 1024
MAX_CONTROL_BYTES = 1024 * 1024
HANDSHAKE_SECONDS = 30
ENDPOINTS = {'/xtci2.1/lb': LOAD_BALANCER, '/xtci2.1/controller': CONTROLLER}
_UPLOAD = re.compile(r'^/upload/([0-9]{1,12})/([0-9a-f]{1,32})$')
_PAY = re.compile(r'^/pay/([0-9]{1,12})(?:/(success|failure|help|away|elsewhere|worker\.js))?$')
_HOST_NAME = re.compile(r'^[a-z0-9]([a-z0-9.-]{0,62})$')
_STAMP = re.compile(r'^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$')


def _port(text):
    """A port number of the test mode's options, or 0."""
    return int(text) if text.isdigit() and int(text) < 65536 else 0


def rewritten_list(data, script):
    """An upload list with its entries reversed and/or the first entry's file name or address
    replaced, or its entries repeated to a count far above the pages declared, as a broken or
    hostile server might send it."""
    root = ElementTree.fromstring(data)
    content = root.find('content')
    uploads = content.findall('upload') if content is not None else []
    count = script.get('entries')
    if count is not None and uploads:
        content.extend(copy.deepcopy(uploads[i % len(uploads)])
                       for i in range(len(uploads), count))
    if script.get('reverse'):
        for upload in uploads:
            content.remove(upload)
        for upload in reversed(uploads):
            content.append(upload)
        uploads.reverse()
    if uploads:
        for key in ('filename', 'uplurl'):
            if key in script:
                uploads[0].find(key).text = script[key]
    body = ElementTree.tostring(root, encoding='unicode')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n' + body + '\n').encode('utf-8')


class TooLarge(Exception):
    pass


class OrderServer(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64

    def __init__(self, port, ssl_context, protocol, recorder, faults, state_folder, verbose=False):
        super().__init__(('127.0.0.1', port), Handler)
        self.ssl_context = ssl_context
        self.protocol = protocol
        self.recorder = recorder
        self.faults = faults
        self.state_folder = state_folder
        self.verbose = verbose
        # What a 'hold' fault waits for: POST /control/release; new faults hold again.
        self.released = threading.Event()
        # The test mode's options every payment page takes where its own address names none
        # (POST /control/options {"payment_page": "hostile=...&plain=...&plainhost=..."}), so that
        # the designer, which opens the address the declaration gave, meets a hostile page.
        self.payment_page_options = ''

    def finish_request(self, request, client_address):
        # The handshake runs in the connection's own thread, so a silent client stalls no other.
        request.settimeout(HANDSHAKE_SECONDS)
        try:
            connection = self.ssl_context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as error:
            self.recorder.note_handshake_failure(str(error))
            return
        try:
            self.RequestHandlerClass(connection, client_address, self)
        except OSError:
            pass
        finally:
            connection.close()


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    server_version = 'JorvLocalOrderServer/1.0'
    timeout = 120

    def log_message(self, format, *arguments):
        if self.server.verbose:
            super().log_message(format, *arguments)

    # Dispatch

    def do_POST(self):
        self._guarded(self._post)

    def do_GET(self):
        self._guarded(self._get)

    def do_DELETE(self):
        self._guarded(self._delete)

    def _guarded(self, action):
        try:
            action(urlsplit(self.path))
        except (OSError, ssl.SSLError):
            self.close_connection = True

    def _post(self, url):
        if url.path in ENDPOINTS:
            return self._xml_request(ENDPOINTS[url.path])
        upload = _UPLOAD.match(url.path)
        if upload:
            return self._page(*upload.groups())
        if url.path.startswith('/control/'):
            return self._control_post(url.path)
        self._record(b'')
        self._send(404, b'Not found\n', 'text/plain')

    def _get(self, url):
        if url.path.startswith('/control/'):
            return self._control_get(url)
        pay = _PAY.match(url.path)
        self._record(b'')
        if pay:
            return self._payment(pay.group(1), pay.group(2), url.query)
        self._send(404, b'Not found\n', 'text/plain')

    def _delete(self, url):
        if url.path == '/control/faults':
            self.server.faults.replace([])
            return self._send_json({'faults': []})
        self._send(404, b'Not found\n', 'text/plain')

    # Reading and answering

    def _read_body(self, limit):
        if 'chunked' in (self.headers.get('Transfer-Encoding') or '').lower():
            return self._read_chunked(limit)
        try:
            length = int(self.headers.get('Content-Length') or 0)
        except ValueError:
            length = -1
        if length < 0 or length > limit:
            raise TooLarge(length)
        body = self.rfile.read(length)
        if len(body) != length:
            raise ConnectionError('the body ended early')
        return body

    def _read_chunked(self, limit):
        body = bytearray()
        while True:
            size = int(self.rfile.readline(1024).split(b';')[0].strip() or b'0', 16)
            if size == 0:
                while self.rfile.readline(1024) not in (b'\r\n', b'\n', b''):
                    pass
                return bytes(body)
            if len(body) + size > limit:
                raise TooLarge(len(body) + size)
            body += self.rfile.read(size)
            self.rfile.readline(1024)

    def _send(self, status, data, content_type, close=False, length=None):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(data) if length is None else length))
        if close:
            self.send_header('Connection', 'close')
            self.close_connection = True
        self.end_headers()
        self.wfile.write(data)
        self.wfile.flush()

    def _send_xml(self, data, close=False):
        self._send(200, data, 'text/xml; charset=UTF-8', close)

    def _send_json(self, value, status=200):
        self._send(status, (json.dumps(value, indent=1) + '\n').encode('utf-8'),
                   'application/json')

    def _record(self, body, page=False):
        return self.server.recorder.add(self.command, self.path, self.headers, body, page)

    # The XML requests

    def _xml_request(self, endpoint):
        try:
            body = self._read_body(MAX_XML_BYTES)
        except TooLarge as too_large:
            entry = self._record(b'')
            entry['refused'] = f'the body of {too_large.args[0]} bytes is too large'
            return self._send_xml(replies.error('error_response', replies.REQUEST_TOO_LARGE)
                                  .bytes(), close=True)
        entry = self._record(body)
        content_type = (self.headers.get('Content-Type') or '').split(';')[0].strip().lower()
        try:
            if content_type != 'text/xml':
                raise RequestRefused(f'the content type is "{content_type}", not text/xml')
            document = parse_request(body)
        except RequestRefused as refusal:
            entry['refused'] = str(refusal)
            entry['reply_code'] = replies.REQUEST_REFUSED
            return self._send_xml(replies.error('error_response', replies.REQUEST_REFUSED,
                                                f'The request is refused: {refusal}').bytes())
        entry['root'] = document.name
        fault = self.server.faults.match(root=document.name)
        reply_root = replies.reply_root(document.name)
        if fault is not None:
            entry['fault'] = fault.action
            if self._play(fault, reply_root, lambda: self._reply_of(endpoint, document, entry)):
                return
        self._send_xml(self._reply_of(endpoint, document, entry))

    def _reply_of(self, endpoint, document, entry):
        reply = self.server.protocol.handle(endpoint, document)
        entry['reply_code'] = reply.code
        return reply.bytes()

    def _play(self, fault, reply_root, normal_reply):
        """Plays a fault; True when the reply (or its absence) has been sent."""
        action = fault.action
        if action == 'hold':
            self.server.released.wait(fault.seconds or MAX_DELAY_SECONDS)
            return False
        if fault.seconds:
            time.sleep(fault.seconds)
        if action == 'delay':
            return False
        if action == 'error':
            self._send_xml(replies.error(reply_root, fault.code, fault.text).bytes())
        elif action == 'drop':
            self.close_connection = True
        elif action == 'short':
            data = normal_reply()
            self._send(200, data[:len(data) // 2], 'text/xml; charset=UTF-8', close=True,
                       length=len(data))
        elif action == 'http':
            words = 'Internal Server Error' if fault.status == 500 else 'Service Unavailable'
            # An error page as web servers write it: HTML, not XML (an unclosed <meta>).
            page = (f'<!DOCTYPE html>\n<html><head><meta charset="utf-8">'
                    f'<title>{fault.status} {words}</title></head>'
                    f'<body><h1>{words}</h1><p>The server cannot answer now.</p></body></html>\n')
            self._send(fault.status, page.encode('ascii'), 'text/html; charset=UTF-8')
        elif action == 'not_utf8':
            data = (f'<?xml version="1.0" encoding="UTF-8"?>\n<{reply_root}><status>'
                    f'<errorcode>0</errorcode><errortext>').encode() + b'\xff\xfe \xc3\x28' + \
                   f'</errortext></status><content/></{reply_root}>\n'.encode()
            self._send_xml(data)
        elif action == 'oversize':
            self._send_oversize(reply_root, fault.bytes)
        elif action == 'rewrite_list':
            self._send_xml(rewritten_list(normal_reply(), fault.script))
        return True

    def _send_oversize(self, reply_root, size):
        head = (f'<?xml version="1.0" encoding="UTF-8"?>\n<{reply_root}><status><errorcode>0'
                f'</errorcode><errortext>OK</errortext></status><content><pad>').encode()
        tail = f'</pad></content></{reply_root}>\n'.encode()
        size = max(size, len(head) + len(tail))
        self.send_response(200)
        self.send_header('Content-Type', 'text/xml; charset=UTF-8')
        self.send_header('Content-Length', str(size))
        self.send_header('Connection', 'close')
        self.close_connection = True
        self.end_headers()
        self.wfile.write(head)
        left = size - len(head) - len(tail)
        block = b'x' * (1024 * 1024)
        while left > 0:
            self.wfile.write(block[:min(left, len(block))])
            left -= min(left, len(block))
        self.wfile.write(tail)
        self.wfile.flush()

    # Pages

    def _page(self, ord_id, uplid):
        protocol = self.server.protocol
        with protocol.state.lock:
            order, page = protocol.order_page_file(ord_id, uplid)
            name = page.name if page else ''
        fault = self.server.faults.match(upload_name=name)
        if fault is not None and fault.action == 'cut_upload':
            return self._cut_upload(fault)
        try:
            body = self._read_body(MAX_PAGE_BYTES)
        except TooLarge as too_large:
            entry = self._record(b'', page=True)
            entry['refused'] = f'the body of {too_large.args[0]} bytes is too large'
            return self._send_xml(replies.error('upload_response', replies.REQUEST_TOO_LARGE)
                                  .bytes(), close=True)
        entry = self._record(body, page=True)
        if fault is not None:
            entry['fault'] = fault.action
            if self._play(fault, 'upload_response',
                          lambda: self._page_reply(order, page, uplid, body, entry)):
                return
        self._send_xml(self._page_reply(order, page, uplid, body, entry))

    def _cut_upload(self, fault):
        length = int(self.headers.get('Content-Length') or 0)
        received = self.rfile.read(min(fault.bytes, length))
        entry = self._record(received, page=True)
        entry['fault'] = 'cut_upload'
        self.close_connection = True

    def _page_reply(self, order, page, uplid, body, entry):
        code, text = self._take_page(order, page, uplid, body)
        entry['reply_code'] = code
        if text:
            entry['refused'] = text
        return replies.error('upload_response', code, text).bytes() if code != replies.OK \
            else Reply('upload_response').bytes()

    def _take_page(self, order, page, uplid, body):
        """Checks a page and counts it; answers (code, reason) with reason None on success."""
        if order is None or page is None:
            return replies.PAGE_NOT_DECLARED, 'The upload address names no declared page'
        try:
            form = read_page_form(self.headers.get('Content-Type'), body)
        except FormError as error:
            return replies.PAGE_NOT_READABLE, f'The page request is not readable: {error}'
        if form.uplid != uplid:
            return replies.PAGE_NOT_DECLARED, f'The form\'s upload id {form.uplid} is not {uplid}'
        if not is_plain_name(form.filename) or form.filename != page.name:
            return replies.PAGE_NOT_DECLARED, f'"{form.filename}" is not the declared {page.name}'
        if len(form.data) != page.size:
            return replies.PAGE_SIZE_WRONG, (f'{page.name} has {len(form.data)} bytes, '
                                             f'{page.size} were declared')
        sink = self.server.recorder.sink
        crc = None if sink else f'{zlib.crc32(form.data) & 0xffffffff:08x}'
        with self.server.protocol.state.lock:
            page.attempts += 1
            if not order.upload_running:
                return replies.UPLOAD_STOPPED, None
            page.received, page.received_size, page.crc32 = True, len(form.data), crc
        if not sink:
            self._keep_page(order.ord_id, page.name, form.data)
        return replies.OK, None

    def _keep_page(self, ord_id, name, data):
        folder = os.path.join(self.server.state_folder, 'orders', ord_id)
        os.makedirs(folder, mode=0o700, exist_ok=True)
        fd, temporary = tempfile.mkstemp(dir=folder, prefix='.page-')
        with os.fdopen(fd, 'wb') as file:
            file.write(data)
        os.replace(temporary, os.path.join(folder, name))

    # Payment pages

    def _payment(self, ord_id, step, query):
        state = self.server.protocol.state
        with state.lock:
            order = state.orders.get(ord_id)
            if order is None or not order.declaration['form_based_payment']:
                return self._send(404, payment.page('No payment', '<p>No such payment.</p>'),
                                  'text/html; charset=UTF-8')
            if step in ('success', 'failure'):
                order.payment = {'state': 'paid' if step == 'success' else 'refused',
                                 'query': query}
        options = parse_qs(self.server.payment_page_options)
        options.update(parse_qs(query))
        plain_port, udp_port = (_port(options.get(key, ['0'])[0]) for key in ('plain', 'udp'))
        # The stranger's server by a name of its own (the browser engine treats an address of its
        # own machine as secure, a name it maps there as a stranger's).
        plain_host = options.get('plainhost', ['127.0.0.1'])[0]
        if not _HOST_NAME.match(plain_host):
            plain_host = '127.0.0.1'
        if step == 'elsewhere':
            # The test mode's redirect to this server by its other name: another https host.
            self.send_response(302)
            self.send_header('Location', f'https://localhost:{self.server.server_address[1]}'
                                         f'/pay/{ord_id}/help')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        if step == 'away':
            # The test mode's redirect out of https.
            self.send_response(302)
            self.send_header('Location', payment.redirect_away(plain_host, plain_port))
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        if step is None:
            alert = options.get('alert') == ['1']
            hostile = options.get('hostile', [None])[0]
            data = payment.payment_page(order, alert_on_load=alert,
                                        hostile=hostile if hostile in payment.HOSTILE else None,
                                        plain_host=plain_host, plain_port=plain_port,
                                        udp_port=udp_port)
        elif step == 'worker.js':
            return self._send(200, payment.worker_script(plain_host, plain_port),
                              'text/javascript; charset=UTF-8')
        elif step == 'help':
            data = payment.help_page()
        else:
            data = payment.result_page(order, step == 'success')
        self._send(200, data, 'text/html; charset=UTF-8')

    # Test control (never used by the program)

    def _control_get(self, url):
        if url.path == '/control/log':
            full = parse_qs(url.query).get('pages') == ['full']
            return self._send_json({'requests': self.server.recorder.entries(full),
                                    'handshake_failures':
                                        list(self.server.recorder.handshake_failures)})
        if url.path == '/control/state':
            with self.server.protocol.state.lock:
                state = self.server.protocol.state.public()
            catalogue = self.server.protocol.catalogue
            state['price_list_timestamp'] = catalogue.price_list_stamp
            state['ordering_details_timestamp'] = catalogue.ordering_details_stamp
            state['options'] = {'sink': self.server.recorder.sink,
                                'page_bodies': self.server.recorder.page_bodies}
            return self._send_json(state)
        if url.path == '/control/faults':
            return self._send_json({'faults': self.server.faults.public()})
        self._send(404, b'Not found\n', 'text/plain')

    def _control_post(self, path):
        try:
            value = json.loads(self._read_body(MAX_CONTROL_BYTES) or b'null')
        except (TooLarge, ValueError) as error:
            return self._send_json({'error': f'not a JSON body: {error}'}, 400)
        try:
            if path == '/control/faults':
                self.server.faults.replace(value)
                self.server.released.clear()
                return self._send_json({'faults': self.server.faults.public()})
            if path == '/control/release':
                self.server.released.set()
                return self._send_json({'released': True})
            if path == '/control/options':
                return self._options(value)
            if path == '/control/timestamps':
                return self._timestamps(value)
        except (FaultError, ValueError, TypeError) as error:
            return self._send_json({'error': str(error)}, 400)
        self._send(404, b'Not found\n', 'text/plain')

    def _options(self, value):
        recorder = self.server.recorder
        for key in ('sink', 'page_bodies'):
            if key in value:
                if not isinstance(value[key], bool):
                    raise ValueError(f'"{key}" is true or false')
                setattr(recorder, key, value[key])
        if 'payment_page' in value:
            if not isinstance(value['payment_page'], str):
                raise ValueError('"payment_page" is a query string')
            self.server.payment_page_options = value['payment_page']
        self._send_json({'sink': recorder.sink, 'page_bodies': recorder.page_bodies,
                         'payment_page': self.server.payment_page_options})

    def _timestamps(self, value):
        catalogue = self.server.protocol.catalogue
        for key, setter in (('pricelist', catalogue.set_price_list_stamp),
                            ('orderingdetails', catalogue.set_ordering_details_stamp)):
            if key in value:
                if not isinstance(value[key], str) or not _STAMP.match(value[key]):
                    raise ValueError(f'"{key}" is a stamp like 2007-10-30T15:25:37')
                with self.server.protocol.state.lock:
                    setter(value[key])
        self._send_json({'pricelist': catalogue.price_list_stamp,
                         'orderingdetails': catalogue.ordering_details_stamp})
