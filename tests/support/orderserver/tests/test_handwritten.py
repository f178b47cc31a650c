"""One request per root element, written by hand from the client's request pieces, is accepted;
the same with one value made ill-formed ("A&B" unescaped, as the client sends what a user typed)
is refused and recorded. Documents the requests never are (entity declarations, internal DTD
subsets, other encodings, oversized bodies) are refused too."""
import base64
import os

from tests.serverfixture import REQUESTS, ServerTestCase, request_text

# (request file, its endpoint, the value that becomes "A&B" in the ill-formed twin)
ROAD = [
    ('xtci2_request', 'lb', 'Jorv Designer'),
    ('session_request', 'controller', 'KEYACC-0000'),
    ('login_request', 'controller', 'anna.berg@example.org'),
    ('userinfo_request', 'controller', '@OCSID@'),
    ('userchange_request', 'controller', 'Lindenstraße 14'),
    ('orderingdetails_request', 'controller', '@OCSID@'),
    ('pricelist_request', 'controller', '@OCSID@'),
    ('couponcheck_request', 'controller', 'VALUE500'),
    ('locationlist_request', 'controller', '10117'),
    ('addressinfo_request', 'controller', '@OCSID@'),
    ('secquestion_request', 'controller', 'anna.berg@example.org'),
    ('orderdeclaration_request', 'controller', 'VISA'),
    ('uploadctrl_request', 'controller', '@OCSID@'),
    ('uploadctrl_request-bulk_stop', 'controller', '@OCSID@'),
    ('orderfinish_request', 'controller', '@QUERY@'),
    ('useradd_request', 'controller', 'Am Hafen 3'),
    ('secanswer_request', 'controller', 'Rollei'),
    ('endsession_request', 'controller', '@OCSID@'),
]


def escaped(query):
    """The client's escaping of the payment query string: "&", then ">", then "<"."""
    return query.replace('&', '&amp;').replace('>', '&gt;').replace('<', '&lt;')


class HandWrittenRequestTest(ServerTestCase):
    def test_every_root_element_has_a_hand_written_request(self):
        roots = {name.split('-')[0].removesuffix('.xml') for name in os.listdir(REQUESTS)}
        self.assertEqual(roots, set(self.running.server.protocol.roots()))
        self.assertEqual({name for name, _e, _v in ROAD},
                         {name.removesuffix('.xml') for name in os.listdir(REQUESTS)})

    def test_each_hand_written_request_is_accepted_on_the_road_of_an_order(self):
        values = {'dtd': self.info['dtd_url'], 'xtcidtd': self.info['dtd_url']}
        for name, endpoint, _value in ROAD:
            with self.subTest(request=name):
                if name == 'orderfinish_request':
                    values['query'] = escaped(self.pay(values['ord_id']))
                reply = self.post(request_text(name, **values), endpoint)
                self.assertNotEqual(reply.code, '400', reply.text)
                self.assertEqual(reply.code, '0', reply.text)
                if name == 'session_request':
                    values['ocsid'] = reply.value('ocsid')
                elif name == 'orderdeclaration_request':
                    values['ord_id'] = reply.value('ord_id')
                elif name == 'uploadctrl_request':
                    self.send_every_page(reply)
        order = next(o for o in self.state()['orders'] if o['ord_id'] == values['ord_id'])
        self.assertEqual(order['status'], 'finished')
        self.assertIn('transaction=', order['finish_query'])
        self.assertNotIn('&amp;', order['finish_query'])

    def pay(self, ord_id):
        query = f'order={ord_id}&transaction=4f3a&amount=1395&result=paid'
        status, _headers, _page = self.exchange('GET', f'/pay/{ord_id}/success?{query}')
        self.assertEqual(status, 200)
        return query

    def send_every_page(self, reply):
        for upload in reply.content:
            entry = {child.tag: child.text for child in upload}
            data = os.urandom(int(entry['total_bytes']))
            self.assertEqual(self.upload(entry['uplurl'], entry['uplid'], entry['filename'],
                                         data).code, '0')

    def test_each_request_with_an_unescaped_ampersand_is_refused_and_recorded(self):
        ocsid = self.open_session(login=False)
        values = {'dtd': self.info['dtd_url'], 'xtcidtd': self.info['dtd_url'], 'ocsid': ocsid,
                  'query': 'order=1'}
        for name, endpoint, value in ROAD:
            with self.subTest(request=name):
                text = request_text(name).replace(value, 'A&B', 1)
                self.assertIn('A&B', text)
                for key, filled in values.items():
                    text = text.replace('@' + key.upper() + '@', filled)
                reply = self.post(text, endpoint)
                self.assertEqual(reply.code, '400')
                self.assertIn('not well-formed', reply.text)
                entry = self.log()[-1]
                self.assertIn('not well-formed', entry['refused'])
                self.assertEqual(base64.b64decode(entry['body']), text.encode('utf-8'))

    def test_documents_that_are_no_requests_are_refused(self):
        session = request_text('session_request', dtd=self.info['dtd_url'])
        doctype = session.split('\n')[1]
        laughs = doctype.replace('">', '" [\n<!ENTITY a "ha">\n<!ENTITY b "&a;&a;&a;">\n]>')
        rows = [
            ('an internal DTD subset with entities', session.replace(doctype, laughs),
             'internal subset'),
            ('an internal DTD subset alone',
             session.replace(doctype, doctype.replace('">', '" [ ]>')), 'internal subset'),
            ('an undefined entity', session.replace('KEYACC-0000', '&secret;'),
             'undefined entity'),
            ('a character reference', session.replace('KEYACC-0000', '&#65;&amp;'), None),
            ('no DOCTYPE', session.replace(doctype + '\n', ''), 'no DOCTYPE'),
            ('a DOCTYPE naming another root',
             session.replace('DOCTYPE session_request', 'DOCTYPE login_request'), 'names'),
            ('two roots', session + '<session_request/>', 'not well-formed'),
        ]
        for what, text, reason in rows:
            with self.subTest(what):
                reply = self.post(text)
                if reason is None:
                    self.assertEqual(reply.code, '0')
                    continue
                self.assertEqual(reply.code, '400')
                self.assertIn(reason, self.log()[-1]['refused'])
        latin1 = session.replace('Jorv Designer', 'Jörv').encode('latin-1')
        status, _h, body = self.exchange('POST', '/xtci2.1/controller', latin1,
                                         {'Content-Type': 'text/xml'})
        self.assertIn(b'<errorcode>400</errorcode>', body)
        self.assertIn('not UTF-8', self.log()[-1]['refused'])
        status, _h, body = self.exchange('POST', '/xtci2.1/controller', session.encode(),
                                         {'Content-Type': 'application/xml'})
        self.assertIn(b'<errorcode>400</errorcode>', body)

    def test_a_body_above_16_mib_is_refused_unread(self):
        status, _h, body = self.exchange(
            'POST', '/xtci2.1/controller', b'',
            {'Content-Type': 'text/xml', 'Content-Length': str(16 * 1024 * 1024 + 1)})
        self.assertIn(b'<errorcode>413</errorcode>', body)
