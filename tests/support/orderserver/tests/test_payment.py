"""Payment pages that end at the declared success and failure addresses, and the order finish
of a disc order with its order text in Base64."""
import base64
import re
from html.parser import HTMLParser

from tests.serverfixture import ServerTestCase, request_text


class PageParts(HTMLParser):
    def __init__(self):
        super().__init__()
        self.forms, self.buttons, self.links, self.onclick, self.scripts = [], [], [], [], []
        self._in = None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == 'form':
            self.forms.append(attributes.get('action'))
        elif tag == 'a':
            self.links.append((attributes.get('href'), attributes.get('target')))
        elif tag == 'button' and 'onclick' in attributes:
            self.onclick.append(attributes['onclick'])
        self._in = tag

    def handle_data(self, data):
        if self._in == 'button' and data.strip():
            self.buttons.append(data.strip())
        elif self._in == 'script':
            self.scripts.append(data)


class PaymentPageTest(ServerTestCase):
    def page(self, path):
        status, headers, body = self.exchange('GET', path)
        parts = PageParts()
        parts.feed(body.decode('utf-8'))
        return status, parts

    def test_the_payment_page_leads_to_the_declared_addresses(self):
        declared = self.declare(self.open_session())
        ord_id = declared.value('ord_id')
        address = declared.value('form_based_payment_url')
        self.assertTrue(address.startswith(f'{self.info["origin"]}/pay/{ord_id}?'))
        status, parts = self.page(address[len(self.info['origin']):])
        self.assertEqual(status, 200)
        success, failure = declared.value('url_success'), declared.value('url_failure')
        self.assertEqual([self.info['origin'] + action for action in parts.forms],
                         [success, failure])
        self.assertEqual(parts.buttons, ['Pay', 'Refuse', 'Fees'])
        self.assertIn('%', parts.onclick[0])
        self.assertIn('<b>', parts.onclick[0])
        self.assertEqual(parts.links, [(f'/pay/{ord_id}/help', '_blank')])
        self.assertEqual(parts.scripts, [])
        _status, alerting = self.page(address[len(self.info['origin']):] + '&alert=1')
        self.assertIn('alert(', alerting.scripts[0])

    def test_the_page_asks_for_the_declared_total(self):
        """Copies at the declared unit price, the processing price, less the coupon, as the
        wizard's price shows it (a pocket booklet mailed: 13.95 a copy, 4.95 processing)."""
        template = request_text('orderdeclaration_request', dtd=self.info['dtd_url'],
                                ocsid='@OCSID@')
        rows = [
            ('no coupon', 1, 1395, 495, None, '18.90'),
            ('10 per cent of the whole order', 1, 1395, 495, ('7002', 'PERCENT10'), '17.01'),
            ('5.00 off', 1, 1395, 495, ('7001', 'VALUE500'), '13.90'),
            ('one copy free of two', 2, 1395, 495, ('7003', 'FREECOPY'), '18.90'),
            ('10 per cent of the undiscounted order', 5, 1255, 247, ('7002', 'PERCENT10'),
             '58.00'),
        ]
        for what, quantity, price, transfer, coupon, amount in rows:
            with self.subTest(what):
                text = template.replace('@OCSID@', self.open_session()) \
                    .replace('price="494"', f'price="{transfer}"') \
                    .replace('quantity="1" price="1395"', f'quantity="{quantity}" price="{price}"')
                if coupon:
                    text = text.replace('<orderposition', f'<coupon_campaign id="{coupon[0]}" '
                                        f'code="{coupon[1]}"/>\n<orderposition')
                address = self.declare(None, text).value('form_based_payment_url')
                _status, _headers, body = self.exchange('GET', address[len(self.info['origin']):])
                self.assertIn(f'<p>Amount: {amount} EUR</p>', body.decode('utf-8'))

    def test_hostile_pages_leave_for_the_stranger_named(self):
        """The test mode's hostile pages, asked for by the page's own address or by the server's
        option for every payment page (as the designer opens the declared address), lead to the
        plain server of the name and port given, with the card number."""
        ord_id = self.declare(self.open_session()).value('ord_id')
        _status, _headers, own = self.exchange(
            'GET', f'/pay/{ord_id}?hostile=open-plain&plain=8099&plainhost=plain.example')
        self.assertIn('http://plain.example:8099/click-open?card=4111111111111111', own.decode())
        status, value = self.control('POST', '/control/options',
                                     {'payment_page': 'hostile=blank-form&plain=8098'})
        self.assertEqual((status, value['payment_page']), (200, 'hostile=blank-form&plain=8098'))
        try:
            _status, _headers, body = self.exchange('GET', f'/pay/{ord_id}?order={ord_id}')
            self.assertIn('target="_blank" action="http://127.0.0.1:8098/blank-form"',
                          body.decode())
            # A name that is no host name is not written into the page.
            _status, _headers, body = self.exchange(
                'GET', f'/pay/{ord_id}?hostile=link&plain=1&plainhost=%22%3E%3Cscript%3E')
            self.assertIn('http://127.0.0.1:1/steal-after-https', body.decode())
        finally:
            self.control('POST', '/control/options', {'payment_page': ''})

    def test_hostile_channels_name_the_stranger_and_the_card(self):
        """The test mode's peer connections name the stranger's address and ports with the card
        number as the user name; its workers' script opens a socket in clear to the plain
        server."""
        ord_id = self.declare(self.open_session()).value('ord_id')
        stranger = 'plain=8099&plainhost=192.0.2.7&udp=8098'
        rows = [('rtc-turn-udp', 'turn:192.0.2.7:8098?transport=udp'),
                ('rtc-stun', 'stun:192.0.2.7:8098'),
                ('rtc-turn-tcp', 'turn:192.0.2.7:8099?transport=tcp'),
                ('rtc-turn-tls', 'turns:192.0.2.7:8099?transport=tcp'),
                ('rtc-peer-udp', '192.0.2.7 8098 typ host'),
                ('rtc-peer-tcp', '192.0.2.7 8099 typ host tcptype passive'),
                ('service-worker', f'/pay/{ord_id}/worker.js?plain=8099&plainhost=192.0.2.7'),
                ('flood', 'http://192.0.2.7:8099/steal-after-https?card=4111111111111111'),
                ('failure-loop', f'/pay/{ord_id}/failure?result=refused')]
        for hostile, named in rows:
            with self.subTest(hostile):
                _status, _headers, body = self.exchange(
                    'GET', f'/pay/{ord_id}?hostile={hostile}&{stranger}')
                self.assertIn(named, body.decode())
                if hostile.startswith('rtc-'):
                    self.assertIn('4111111111111111', body.decode())
        status, headers, script = self.exchange(
            'GET', f'/pay/{ord_id}/worker.js?plain=8099&plainhost=127.0.0.1')
        self.assertEqual(status, 200)
        self.assertTrue(headers['Content-Type'].startswith('text/javascript'))
        self.assertIn('ws://127.0.0.1:8099/socket?card=4111111111111111', script.decode())

    def test_the_end_addresses_record_the_payment_and_its_query(self):
        ord_id = self.declare(self.open_session()).value('ord_id')
        rows = [('failure', 'result=refused&order=' + ord_id, 'refused'),
                ('success', 'result=paid&order=' + ord_id, 'paid')]
        for step, query, state in rows:
            with self.subTest(step):
                status, _parts = self.page(f'/pay/{ord_id}/{step}?{query}')
                self.assertEqual(status, 200)
                order = next(o for o in self.state()['orders'] if o['ord_id'] == ord_id)
                self.assertEqual(order['payment'], {'state': state, 'query': query})
        self.assertEqual(self.page('/pay/999999')[0], 404)


class DiscOrderTest(ServerTestCase):
    def test_a_disc_order_finishes_with_its_order_text_in_base64_lines(self):
        ocsid = self.open_session()
        # Order option 2: disc, sent by mail, paid by bill (no payment page).
        text = request_text('orderdeclaration_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        text = text.replace('form_based_payment="true"', 'form_based_payment="false"') \
            .replace('<input_source id="0"/>', '<input_source id="1"/>') \
            .replace('<pay_method id="1"/>', '<pay_method id="3"/>')
        text = re.sub(r'\n<form_based_payment_info[^>]*/>\r\n', '', text)
        ord_id = self.declare(ocsid, text).value('ord_id')
        self.assertIsNone(self.declare(ocsid, text).value('url_success'))
        self.assertEqual(self.upload_list(ocsid)[0].code, '53')
        finish = request_text('orderfinish_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        finish = re.sub(r'\r\n\r\n<form_based_payment_query_string>.*\r\n', '', finish)
        reply = self.post(finish)
        self.assertEqual(reply.code, '0', reply.text)
        coded = reply.value('ordertxt')
        lines = coded.split('\n')
        self.assertGreater(len(lines), 2)
        self.assertTrue(all(len(line) <= 76 for line in lines))
        order_text = base64.b64decode(coded).decode('utf-8')
        second = self.state()['orders'][-1]['ord_id']
        self.assertIn(f'ORDERID={second}', order_text)
        self.assertIn('STREET=Lindenstraße 12', order_text)
        self.assertIn('TYPE=POCKET_12', order_text)
        self.assertIn('FILE3=Page003.jrv', order_text)
        self.assertNotEqual(ord_id, second)
