"""A page request written by hand from the client's pieces (a 3-byte file) reads the same through
Python's e-mail package and through the server: the same upload id and the same bytes."""
import email.parser
import email.policy
import unittest

from localorder.multipart import FormError, read_page_form
from tests.serverfixture import ServerTestCase, request_text

BOUNDARY = '0455152039979408096967944958'
CONTENT_TYPE = f'multipart/form-data; boundary={BOUNDARY}'
FILE_BYTES = b'\r\n\x00'
# The pieces of the page request, in their order: boundary line, the "uplid" field, its value,
# the next boundary, the "file" part with the last path component as file name, the bytes
# unchanged, the closing boundary.
HAND_WRITTEN = (b'--0455152039979408096967944958\r\n'
                b'Content-Disposition: form-data; name="uplid"\r\n\r\n'
                b'5d41402abc4b2a76'
                b'\r\n--0455152039979408096967944958\r\n'
                b'Content-Disposition: form-data; name="file"; filename="Page001.jrv"\r\n\r\n'
                + FILE_BYTES +
                b'\r\n--0455152039979408096967944958--\r\n')


def read_with_email_package(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        f'Content-Type: {content_type}\r\nMIME-Version: 1.0\r\n\r\n'.encode() + body)
    fields = {}
    for part in message.iter_parts():
        name = part.get_param('name', header='content-disposition')
        fields[name] = (part.get_filename(), part.get_payload(decode=True))
    return fields


class MultipartCrossCheckTest(unittest.TestCase):
    def test_the_email_package_and_the_server_read_the_same_form(self):
        by_email = read_with_email_package(CONTENT_TYPE, HAND_WRITTEN)
        form = read_page_form(CONTENT_TYPE, HAND_WRITTEN)
        self.assertEqual(by_email['uplid'][1], b'5d41402abc4b2a76')
        self.assertEqual(form.uplid, by_email['uplid'][1].decode())
        self.assertEqual(bytes(form.data), by_email['file'][1])
        self.assertEqual(bytes(form.data), FILE_BYTES)
        self.assertEqual((form.filename, by_email['file'][0]), ('Page001.jrv', 'Page001.jrv'))

    def test_forms_the_server_cannot_read(self):
        rows = [
            ('no multipart', 'text/xml', HAND_WRITTEN),
            ('no boundary', 'multipart/form-data', HAND_WRITTEN),
            ('another boundary', 'multipart/form-data; boundary=abc', HAND_WRITTEN),
            ('no closing boundary', CONTENT_TYPE, HAND_WRITTEN[:-32]),
            ('no upload id', CONTENT_TYPE, HAND_WRITTEN.replace(b'name="uplid"', b'name="x"')),
            ('no file name', CONTENT_TYPE, HAND_WRITTEN.replace(b'; filename="Page001.jrv"',
                                                                b'')),
            ('no headers end', CONTENT_TYPE, HAND_WRITTEN.split(b'\r\n\r\n')[0]),
        ]
        for what, content_type, body in rows:
            with self.subTest(what):
                with self.assertRaises(FormError):
                    read_page_form(content_type, body)


class HandWrittenPageTest(ServerTestCase):
    def test_the_hand_written_form_is_taken_as_a_page(self):
        ocsid = self.open_session()
        text = self.declaration_of_three_bytes(ocsid)
        self.declare(ocsid, text)
        _reply, entries = self.upload_list(ocsid)
        entry = entries[0]
        body = HAND_WRITTEN.replace(b'5d41402abc4b2a76', entry['uplid'].encode())
        path = entry['uplurl'].split(str(self.info['port']), 1)[1]
        status, _headers, reply = self.exchange('POST', path, body,
                                                {'Content-Type': CONTENT_TYPE})
        self.assertIn(b'<errorcode>0</errorcode>', reply)
        self.assertEqual(self.upload_list(ocsid)[0].code, '53')

    def declaration_of_three_bytes(self, ocsid):
        text = request_text('orderdeclaration_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        head, _, rest = text.partition('<parts>')
        _, _, tail = rest.partition('\n</parts>')
        return (head + '<parts>\n<part order_part_id="0" type="file" filename="Page001.jrv" '
                'filesize="3" position_page="1" position_x="500" position_y="750" '
                'width="1000"/>\n</parts>' + tail)
