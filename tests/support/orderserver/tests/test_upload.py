"""The upload bookkeeping: the list names the declared files not yet received complete, a page
counts only when its form reads, its name was declared and its size matches, "53" once all have
arrived, and "bulk_stop" refuses pages until the next "bulk_start"."""
import base64
import os
import zlib

from tests.serverfixture import ServerTestCase

SIZES = {'Page001.jrv': 1200, 'Page002.jrv': 1300, 'Page003.jrv': 1400}


def page_bytes(name):
    # Line ends and the boundary's text inside a page, though never the delimiter itself.
    seed = name.encode() + b'--0455152039979408096967944958\r\n\x00\xff'
    return (seed * (SIZES[name] // len(seed) + 1))[:SIZES[name]]


class UploadBookkeepingTest(ServerTestCase):
    def started_order(self):
        ocsid = self.open_session()
        ord_id = self.declare(ocsid).value('ord_id')
        reply, entries = self.upload_list(ocsid)
        self.assertEqual(reply.code, '0')
        return ocsid, ord_id, {e['filename']: e for e in entries}

    def send_page(self, entries, name, data=None, filename=None):
        entry = entries[name]
        return self.upload(entry['uplurl'], entry['uplid'], filename or name,
                           page_bytes(name) if data is None else data)

    def test_declared_pages_are_listed_until_all_have_arrived(self):
        ocsid, ord_id, entries = self.started_order()
        self.assertEqual(list(entries), ['Page001.jrv', 'Page002.jrv', 'Page003.jrv'])
        for name, entry in entries.items():
            self.assertEqual(entry['total_bytes'], str(SIZES[name]))
            self.assertEqual(entry['submitted_bytes'], '0')
            self.assertTrue(entry['uplurl'].startswith(
                f'{self.info["origin"]}/upload/{ord_id}/'))
        for name in ('Page001.jrv', 'Page003.jrv'):
            self.assertEqual(self.send_page(entries, name).code, '0')
        reply, left = self.upload_list(ocsid)
        self.assertEqual(reply.code, '0')
        self.assertEqual([e['filename'] for e in left], ['Page002.jrv'])
        self.assertEqual(left[0]['uplid'], entries['Page002.jrv']['uplid'])
        self.assertEqual(self.send_page(entries, 'Page002.jrv').code, '0')
        reply, left = self.upload_list(ocsid)
        self.assertEqual((reply.code, left), ('53', []))

        order = next(o for o in self.state()['orders'] if o['ord_id'] == ord_id)
        for page in order['files']:
            self.assertTrue(page['received'])
            self.assertEqual(page['crc32'], f'{zlib.crc32(page_bytes(page["name"])):08x}')
        kept = os.path.join(self.info['state_folder'], 'orders', ord_id, 'Page002.jrv')
        with open(kept, 'rb') as file:
            self.assertEqual(file.read(), page_bytes('Page002.jrv'))

    def test_pages_that_do_not_fit_the_declaration_are_refused_and_not_counted(self):
        ocsid, _ord_id, entries = self.started_order()
        good = page_bytes('Page001.jrv')
        rows = [
            ('one byte short', 'Page001.jrv', good[:-1], None, '61'),
            ('one byte more', 'Page001.jrv', good + b'x', None, '61'),
            ('another declared name', 'Page001.jrv', good, 'Page002.jrv', '60'),
            ('an undeclared name', 'Page001.jrv', good, 'Page009.jrv', '60'),
            ('a path for a name', 'Page001.jrv', good, '../Page001.jrv', '60'),
            ('a path inside the name', 'Page001.jrv', good, 'sub/Page001.jrv', '60'),
        ]
        for what, name, data, filename, code in rows:
            with self.subTest(what):
                self.assertEqual(self.send_page(entries, name, data, filename).code, code)
        reply, left = self.upload_list(ocsid)
        self.assertEqual(len(left), 3)
        self.assertFalse(os.path.exists(os.path.join(self.info['state_folder'], 'Page001.jrv')))

    def test_forms_that_do_not_read_are_refused(self):
        _ocsid, _ord_id, entries = self.started_order()
        entry = entries['Page001.jrv']
        path = entry['uplurl'].split(str(self.info['port']), 1)[1]
        body = self.page_body(entry['uplid'], 'Page001.jrv', page_bytes('Page001.jrv'))
        rows = [
            ('no boundary', 'multipart/form-data', body),
            ('another boundary', 'multipart/form-data; boundary=123', body),
            ('no closing boundary', 'multipart/form-data; boundary=0455152039979408096967944958',
             body[:-8]),
            ('no form at all', 'text/xml', body),
            ('the upload id of another page',
             'multipart/form-data; boundary=0455152039979408096967944958',
             self.page_body(entries['Page002.jrv']['uplid'], 'Page001.jrv',
                            page_bytes('Page001.jrv'))),
        ]
        for what, content_type, data in rows:
            with self.subTest(what):
                status, _headers, reply = self.exchange('POST', path, data,
                                                        {'Content-Type': content_type})
                self.assertIn(b'<errorcode>6', reply)
                self.assertNotIn(b'<errorcode>0<', reply)

    def test_a_rewritten_list_is_reversed_or_names_another_file_or_address(self):
        ocsid = self.open_session()
        self.declare(ocsid)
        status, _faults = self.control('POST', '/control/faults', [
            {'root': 'uploadctrl_request', 'action': 'rewrite_list', 'nth': 1, 'reverse': True,
             'filename': '../x', 'uplurl': 'http://example.org/x'}])
        self.assertEqual(status, 200)
        reply, entries = self.upload_list(ocsid)
        self.assertEqual(reply.code, '0')
        self.assertEqual([e['filename'] for e in entries],
                         ['../x', 'Page002.jrv', 'Page001.jrv'])
        self.assertEqual(entries[0]['uplurl'], 'http://example.org/x')
        # Only the scripted occurrence: the next list is the server's own.
        self.assertEqual([e['filename'] for e in self.upload_list(ocsid)[1]],
                         ['Page001.jrv', 'Page002.jrv', 'Page003.jrv'])

    def test_bulk_stop_refuses_pages_until_the_next_bulk_start(self):
        ocsid, _ord_id, entries = self.started_order()
        self.assertEqual(self.send_page(entries, 'Page001.jrv').code, '0')
        self.assertEqual(self.send('uploadctrl_request-bulk_stop', ocsid=ocsid).code, '0')
        self.assertEqual(self.send_page(entries, 'Page002.jrv').code, '62')
        reply, left = self.upload_list(ocsid)
        self.assertEqual([e['filename'] for e in left], ['Page002.jrv', 'Page003.jrv'])
        self.assertEqual(self.send_page(entries, 'Page002.jrv').code, '0')

    def test_the_order_finishes_only_with_all_pages_and_the_payment(self):
        ocsid, ord_id, entries = self.started_order()
        finish = dict(ocsid=ocsid, query='order=1')
        self.assertEqual(self.send('orderfinish_request', **finish).code, '54')
        for name in entries:
            self.send_page(entries, name)
        self.assertEqual(self.send('orderfinish_request', **finish).code, '55')
        status, _headers, _page = self.exchange('GET', f'/pay/{ord_id}/success?order={ord_id}'
                                                       '&result=paid')
        self.assertEqual(status, 200)
        reply = self.send('orderfinish_request', **finish)
        self.assertEqual((reply.code, reply.value('ord_id')), ('0', ord_id))
        self.assertIsNone(reply.value('ordertxt'))


class PageRecordTest(ServerTestCase):
    def tearDown(self):
        self.control('POST', '/control/options', {'sink': False, 'page_bodies': False})
        super().tearDown()

    def order_entries(self):
        ocsid = self.open_session()
        ord_id = self.declare(ocsid).value('ord_id')
        return ord_id, {e['filename']: e for e in self.upload_list(ocsid)[1]}

    def test_pages_are_recorded_as_length_and_crc_unless_their_bodies_are_asked_for(self):
        _ord_id, entries = self.order_entries()
        entry = entries['Page001.jrv']
        self.upload(entry['uplurl'], entry['uplid'], 'Page001.jrv', page_bytes('Page001.jrv'))
        record = self.log()[-1]
        body = self.page_body(entry['uplid'], 'Page001.jrv', page_bytes('Page001.jrv'))
        self.assertEqual((record['length'], record['crc32']), (len(body), f'{zlib.crc32(body):08x}'))
        self.assertNotIn('body', record)

        self.control('POST', '/control/options', {'page_bodies': True})
        self.upload(entry['uplurl'], entry['uplid'], 'Page001.jrv', page_bytes('Page001.jrv'))
        full = self.control('GET', '/control/log?pages=full')[1]['requests'][-1]
        self.assertEqual(base64.b64decode(full['body']), body)

    def test_a_sink_takes_pages_without_keeping_them(self):
        self.assertEqual(self.control('POST', '/control/options', {'sink': True})[1]['sink'], True)
        ord_id, entries = self.order_entries()
        for name, entry in entries.items():
            self.assertEqual(self.upload(entry['uplurl'], entry['uplid'], name,
                                         page_bytes(name)).code, '0')
        self.assertFalse(os.path.exists(os.path.join(self.info['state_folder'], 'orders',
                                                     ord_id)))
        self.assertNotIn('crc32', self.log()[-1])
        self.assertEqual(self.control('POST', '/control/options', {'sink': 'yes'})[0], 400)
