"""Every request root answers in the reply shape: root with a time stamp, the status block first
(error code, then "errortext"), the values inside "content"."""
import re
import urllib.parse

from tests.serverfixture import ACCOUNT_EMAIL, ServerTestCase, request_text

HEX32 = re.compile(r'^[0-9a-f]{32}$')


class ReplyShapeTest(ServerTestCase):
    def assertShape(self, reply, root, code):
        self.assertEqual(reply.status, 200)
        self.assertEqual(reply.root.tag, root)
        self.assertRegex(reply.root.get('server_timestamp'),
                         r'^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$')
        self.assertEqual(reply.root[0].tag, 'status')
        self.assertEqual(reply.root[0][0].tag, 'errorcode')
        self.assertEqual(reply.code, code, reply.text)
        self.assertTrue(reply.text)

    def test_every_root_answers_its_values(self):
        ocsid = self.open_session()
        dtd = self.info['dtd_url']
        locations = request_text('locationlist_request', dtd=dtd, ocsid=ocsid)
        # (request, values, endpoint, reply root, code, content values: tag -> text or check)
        rows = [
            ('xtci2_request', {}, 'lb', 'xtci2_response', '0',
             {'controller': self.info['controller'], 'dtd_url': dtd,
              'xtci_servers/xtci_server/url': self.info['load_balancer'],
              'xtci_servers/xtci_server/dtd_url': dtd}),
            ('session_request', {}, 'controller', 'session_response', '0',
             {'ocsid': HEX32.match}),
            ('login_request', {}, 'controller', 'login_response', '0', {}),
            ('userinfo_request', {}, 'controller', 'userinfo_response', '0',
             {'firstname': 'Anna', 'lastname': 'Berg', 'street': 'Lindenstraße 12',
              'zip': '10115', 'country': 'Germany', 'email': ACCOUNT_EMAIL}),
            ('orderingdetails_request', {}, 'controller', 'orderingdetails', '0',
             {'last_change': '2024-03-01T09:00:00', 'max_order_items': '99'}),
            ('pricelist_request', {}, 'controller', 'pricelist', '0',
             {'articles': lambda text: True, 'transfers/transfer': lambda text: True}),
            ('addressinfo_request', {}, 'controller', 'addressinfo_response', '0', {}),
            ('couponcheck_request', {}, 'controller', 'couponcheck_response', '0',
             {'coupons/coupon': lambda text: True}),
            ('locationlist_request', {}, 'controller', 'locationlist_response', '0',
             {'location/loc_id': '501', 'location/city': 'Berlin'}),
            ('secquestion_request', {}, 'controller', 'secquestion_response', '0',
             {'question': 'Name of the first camera?'}),
            ('userchange_request', {}, 'controller', 'userchange_response', '0', {}),
            ('useradd_request', {}, 'controller', 'useradd_response', '0', {}),
            ('orderdeclaration_request', {}, 'controller', 'orderdeclaration_response', '0',
             {'ord_id': str.isdigit,
              'url_success': lambda url: url.startswith(self.info['origin'] + '/pay/')}),
            ('uploadctrl_request', {}, 'controller', 'uploadctrl_response', '0',
             {'upload/filename': 'Page001.jrv', 'upload/total_bytes': '1200'}),
            ('uploadctrl_request-bulk_stop', {}, 'controller', 'uploadctrl_response', '0', {}),
            ('endsession_request', {}, 'controller', 'endsession_response', '0', {}),
        ]
        self.assertIn('<zip>10117</zip>', locations)
        for name, values, endpoint, root, code, expected in rows:
            with self.subTest(request=name):
                reply = self.send(name, endpoint, ocsid=ocsid, **values)
                self.assertShape(reply, root, code)
                for path, want in expected.items():
                    element = reply.content.find(path)
                    self.assertIsNotNone(element, path)
                    if callable(want):
                        self.assertTrue(want(element.text or ''), (path, element.text))
                    else:
                        self.assertEqual(element.text, want, path)

    def test_refusals_answer_their_codes(self):
        ocsid = self.open_session()
        anonymous = self.open_session(login=False)
        wrong_password = request_text('login_request', dtd=self.info['dtd_url'], ocsid=ocsid) \
            .replace('Album-Trial-7', 'guess')
        rows = [
            ('wrong password', wrong_password, 'controller', '2'),
            ('customer already registered',
             request_text('useradd_request', dtd=self.info['dtd_url'], ocsid=ocsid)
             .replace('jonas.wolf@example.org', ACCOUNT_EMAIL), 'controller', '68'),
            ('unknown session',
             request_text('userinfo_request', dtd=self.info['dtd_url'], ocsid='f' * 32),
             'controller', '401'),
            ('not logged in',
             request_text('userinfo_request', dtd=self.info['dtd_url'], ocsid=anonymous),
             'controller', '403'),
            ('no order declared',
             request_text('uploadctrl_request', dtd=self.info['dtd_url'], ocsid=ocsid),
             'controller', '410'),
            ('load balancing at the controller',
             request_text('xtci2_request', xtcidtd=self.info['dtd_url']), 'controller', '404'),
            ('session at the load balancer',
             request_text('session_request', dtd=self.info['dtd_url']), 'lb', '404'),
            ('a DTD of another server',
             request_text('session_request', dtd='https://elsewhere.invalid/xtci2.1/dtd'),
             'controller', '400'),
            ('wrong security answer',
             request_text('secanswer_request', dtd=self.info['dtd_url'], ocsid=ocsid)
             .replace('Rollei', 'Leica'), 'controller', '80'),
            ('unknown root',
             '<?xml version="1.0"?>\n<!DOCTYPE hello_request SYSTEM "'
             + self.info['dtd_url'] + '/hello_request.dtd">\n<hello_request/>', 'controller',
             '404'),
        ]
        for what, text, endpoint, code in rows:
            with self.subTest(what):
                reply = self.post(text, endpoint)
                self.assertEqual(reply.code, code, reply.text)
                self.assertIsNone(reply.content)

    def test_a_session_ends_with_its_end_request(self):
        ocsid = self.open_session()
        self.assertEqual(self.send('endsession_request', ocsid=ocsid).code, '0')
        self.assertEqual(self.send('userinfo_request', ocsid=ocsid).code, '401')
        closed = next(s for s in self.state()['sessions'] if s['ocsid'] == ocsid)
        self.assertEqual(closed['closed'], 'normal')

    def test_the_security_answer_mails_a_new_password_that_logs_in(self):
        ocsid = self.open_session(login=False)
        self.assertEqual(self.send('secanswer_request', ocsid=ocsid).code, '0')
        password = self.state()['mail'][-1]['password']
        login = request_text('login_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        self.assertEqual(self.post(login).code, '2')
        self.assertEqual(self.post(login.replace('Album-Trial-7', password)).code, '0')
        # Later tests log in with the shipped password again.
        change = request_text('userchange_request', dtd=self.info['dtd_url'], ocsid=ocsid) \
            .replace('<pwd></pwd>', '<pwd>Album-Trial-7</pwd>')
        self.assertEqual(self.post(change).code, '0')

    def test_a_shipping_address_of_an_order_is_answered_later(self):
        ocsid = self.open_session()
        declaration = request_text('orderdeclaration_request', dtd=self.info['dtd_url'],
                                   ocsid=ocsid).replace(
            '\r\n<orderposition', '\r\n<shipping_address salutation="Mr" firstname="Jan" '
            'lastname="Berg" street="Ufer 1" zip="10117" city="Berlin" city_part="" '
            'country="Germany" iso_country="DE" phone="" cellularphone="" '
            'company_name="Berg &amp; Söhne"/>\r\n<orderposition')
        self.declare(ocsid, declaration)
        reply = self.send('addressinfo_request', ocsid=ocsid)
        address = reply.content[0][0].find('address_data')
        self.assertEqual(address.get('firstname'), 'Jan')
        self.assertEqual(address.get('company_name'), 'Berg & Söhne')

    def test_collection_points_are_found_by_postcode_city_or_all(self):
        ocsid = self.open_session()
        base = request_text('locationlist_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        rows = [
            ('all', base.replace('<locationlist_request>', '<locationlist_request all="true">'),
             ['501', '502', '503', '504', '505']),
            ('postcode prefix', base.replace('10117', '10'), ['501', '503']),
            ('city without postcode', base.replace('<zip>10117</zip>', '<city>wien</city>'),
             ['503']),
            ('nothing found', base.replace('10117', '99999'), []),
        ]
        for what, text, ids in rows:
            with self.subTest(what):
                reply = self.post(text)
                self.assertEqual(reply.code, '0')
                self.assertEqual([l.find('loc_id').text for l in reply.content], ids)
        bill_and_more = self.post(base.replace('10117', '20095')).content[0]
        self.assertEqual(bill_and_more.find('name').text, 'Bild & Rahmen')
