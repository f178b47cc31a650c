"""The coupon check: each of the three kinds answered with its attributes, a malformed code "70",
an expired coupon "72", an unknown one "70" as a malformed one; a declared coupon must be one the server knows."""
from tests.serverfixture import ServerTestCase, request_text


class CouponTest(ServerTestCase):
    def check(self, ocsid, code):
        return self.post(request_text('couponcheck_request', dtd=self.info['dtd_url'],
                                      ocsid=ocsid).replace('VALUE500', code))

    def test_each_coupon_kind_and_each_refusal(self):
        ocsid = self.open_session()
        articles = 18
        rows = [
            ('value', 'VALUE500', '0',
             {'campaign_no': '7001', 'type': 'value', 'price': '500', 'minimum_quantity': '1'}, 0),
            ('percent', 'PERCENT10', '0', {'campaign_no': '7002', 'type': 'percent',
                                           'price': '10'}, 0),
            ('quantity', 'FREECOPY', '0', {'campaign_no': '7003', 'type': 'quantity',
                                           'free_quantity': '1', 'minimum_quantity': '2'},
             articles),
            ('percent naming the transfer', 'TRANSFER10', '0',
             {'campaign_no': '7004', 'type': 'percent', 'price': '10'}, 1),
            ('malformed', 'SAVE-5%', '70', None, 0),
            ('malformed, lower case', 'value500', '70', None, 0),
            ('empty', '', '70', None, 0),
            ('expired', 'SPRING2007', '72', None, 0),
            ('unknown', 'NOSUCHCODE', '70', None, 0),
        ]
        for what, code, errorcode, attributes, conditions in rows:
            with self.subTest(what):
                reply = self.check(ocsid, code)
                self.assertEqual(reply.code, errorcode, reply.text)
                if attributes is None:
                    self.assertIsNone(reply.content)
                    continue
                coupon = reply.content.find('coupons').find('coupon')
                self.assertEqual(coupon.attrib, attributes)
                self.assertEqual(len(coupon.findall('condition')), conditions)

    def test_a_quantity_coupon_names_every_article_in_its_conditions(self):
        ocsid = self.open_session()
        coupon = self.check(ocsid, 'FREECOPY').content.find('coupons/coupon')
        named = {c.get('art_id') for c in coupon.findall('condition')}
        self.assertIn('3016', named)
        session = next(s for s in self.state()['sessions'] if s['ocsid'] == ocsid)
        self.assertEqual(session['coupon'], 'FREECOPY')

    def test_a_declared_coupon_must_be_known(self):
        ocsid = self.open_session()
        declaration = request_text('orderdeclaration_request', dtd=self.info['dtd_url'],
                                   ocsid=ocsid)
        rows = [('known', 'id="7001" code="VALUE500"', '0'),
                ('another campaign', 'id="7002" code="VALUE500"', '422'),
                ('unknown code', 'id="7001" code="NOSUCHCODE"', '422')]
        for what, attributes, code in rows:
            with self.subTest(what):
                text = declaration.replace('\r\n<orderposition',
                                           f'\n<coupon_campaign {attributes}/>\r\n<orderposition')
                self.assertEqual(self.post(text).code, code)
