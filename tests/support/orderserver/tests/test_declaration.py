"""The order declaration is checked against the price list and the ordering details and recorded:
payment addresses for a payment on a page, "518" for an unknown payment method, "644" for one the
order source does not permit, "422" for what no order can be made of."""
import re

from tests.serverfixture import ServerTestCase, request_text


class DeclarationTest(ServerTestCase):
    def test_each_fault_of_a_declaration_answers_its_code(self):
        ocsid = self.open_session()
        base = request_text('orderdeclaration_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        collected = base.replace('<delivery_type id="1"/>', '<delivery_type id="0"/>')
        rows = [
            ('unknown payment method', '<pay_method id="1"/>', '<pay_method id="7"/>', '518'),
            ('not permitted for upload and collect', None, None, '644'),
            ('unknown article', 'art_id="3016"', 'art_id="9999"', '422'),
            ('no transfer known', '<transfer id="1"', '<transfer id="5"', '422'),
            ('no order source', '<input_source id="0"/>', '<input_source id="4"/>', '422'),
            ('no copies', 'quantity="1"', 'quantity="0"', '422'),
            ('too many copies', 'quantity="1"', 'quantity="100"', '422'),
            ('a path for a file name', 'filename="Page002.jrv"',
             'filename="../Page002.jrv"', '422'),
            ('one file of two sizes', 'filename="Page002.jrv" filesize="1300"',
             'filename="Page001.jrv" filesize="1300"', '422'),
            ('a size that is no number', 'filesize="1400"', 'filesize="big"', '422'),
            ('no payment information for the page', 'cc_brand="VISA"/>', None, '422'),
            ('form_based_payment neither true nor false', 'form_based_payment="true"',
             'form_based_payment="yes"', '422'),
        ]
        for what, old, new, code in rows:
            with self.subTest(what):
                if old is None:
                    text = collected.replace('<pay_method id="1"/>', '<pay_method id="2"/>') \
                        .replace('<location id="0"/>', '<location id="501"/>')
                elif new is None:
                    text = re.sub(r'\n<form_based_payment_info[^>]*/>\r\n', '', base)
                else:
                    self.assertIn(old, base)
                    text = base.replace(old, new)
                reply = self.post(text)
                self.assertEqual(reply.code, code, reply.text)
                self.assertIsNone(reply.value('ord_id'))

    def test_a_collected_order_names_a_known_collection_point(self):
        ocsid = self.open_session()
        collected = request_text('orderdeclaration_request', dtd=self.info['dtd_url'],
                                 ocsid=ocsid).replace('<delivery_type id="1"/>',
                                                      '<delivery_type id="0"/>')
        self.assertEqual(self.post(collected).code, '422')
        reply = self.post(collected.replace('<location id="0"/>', '<location id="503"/>'))
        self.assertEqual(reply.code, '0', reply.text)

    def test_the_declaration_is_recorded_with_its_parts_and_sizes(self):
        ocsid = self.open_session()
        reply = self.declare(ocsid)
        ord_id = reply.value('ord_id')
        self.assertEqual(reply.value('url_failure'), f'{self.info["origin"]}/pay/{ord_id}/failure')
        order = next(o for o in self.state()['orders'] if o['ord_id'] == ord_id)
        declaration = order['declaration']
        self.assertEqual((declaration['input_source'], declaration['delivery_type'],
                          declaration['pay_method']), ('0', '1', '1'))
        self.assertEqual(declaration['position']['type'], 'POCKET_12')
        self.assertEqual(declaration['position']['color'], 'White')
        self.assertEqual(declaration['form_based_payment_info']['cc_brand'], 'VISA')
        self.assertEqual([(p['filename'], p['filesize']) for p in declaration['parts']],
                         [('Page001.jrv', 1200), ('Page002.jrv', 1300), ('Page003.jrv', 1400)])
        self.assertEqual(declaration['transfer'], {'id': '1', 'price': 494, 'discount_type': '-',
                                                   'discount_level': 0})

    def test_a_spread_declared_twice_is_uploaded_once(self):
        ocsid = self.open_session()
        text = request_text('orderdeclaration_request', dtd=self.info['dtd_url'], ocsid=ocsid)
        # A panoramic album names one spread file for its left and its right page.
        text = text.replace('filename="Page003.jrv" filesize="1400"',
                            'filename="Page002.jrv" filesize="1300"')
        self.declare(ocsid, text)
        _reply, entries = self.upload_list(ocsid)
        self.assertEqual([e['filename'] for e in entries], ['Page001.jrv', 'Page002.jrv'])
