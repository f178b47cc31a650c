"""The price list ("533" while the client's stamp is current, the list once the server's is newer)
and the data it is served from: an article for every album code and page count the designer
ships, every payment method, card and online transfer the payment step knows."""
import os
import unittest
from xml.etree import ElementTree

from localorder.catalogue import SHIPPED_LISTS, SOURCE_ROOT
from tests.serverfixture import ServerTestCase, request_text

ALBUM_CONFIGURATION = os.path.join(SOURCE_ROOT, 'resources', 'AlbumConfiguration.txt')
RECORD_LINES = 28


def shipped_album_codes():
    """Album code and page counts of every album of the shipped album configuration: after three
    header lines the album count, then one record of 28 lines per album (code first, the page
    counts, "*" marking the preset one, fourteenth)."""
    with open(ALBUM_CONFIGURATION, encoding='ascii') as file:
        lines = file.read().replace('\r', '').split('\n')
    codes = set()
    for i in range(int(lines[3])):
        record = lines[4 + RECORD_LINES * i:4 + RECORD_LINES * (i + 1)]
        for count in record[13].replace('*', '').split(','):
            codes.add(f'{record[0]}_{int(count)}')
    return codes


class PriceListTest(ServerTestCase):
    def price_list(self, ocsid, stamp):
        return self.post(request_text('pricelist_request', dtd=self.info['dtd_url'], ocsid=ocsid)
                         .replace('2007-10-30T15:25:37', stamp))

    def test_533_while_the_clients_stamp_is_not_older(self):
        ocsid = self.open_session()
        current = self.state()['price_list_timestamp']
        rows = [
            ('the fixed stamp', '2007-10-30T15:25:37', '0'),
            ('one second older', '2024-03-01T08:59:59', '0'),
            ('the same stamp', current, '533'),
            ('a newer stamp', '2031-01-01T00:00:00', '533'),
            ('a stamp with a zone', '2024-03-01T09:00:00+01:00', '0'),
            ('no stamp', '', '0'),
        ]
        for what, stamp, code in rows:
            with self.subTest(what):
                reply = self.price_list(ocsid, stamp)
                self.assertEqual(reply.root.tag, 'pricelist')
                self.assertEqual(reply.root.get('server_timestamp'), current)
                self.assertEqual(reply.code, code)
                self.assertEqual(reply.content is not None, code == '0')

    def test_a_newer_list_is_served_to_a_client_that_had_the_current_one(self):
        ocsid = self.open_session()
        current = self.state()['price_list_timestamp']
        self.assertEqual(self.price_list(ocsid, current).code, '533')
        status, stamps = self.control('POST', '/control/timestamps',
                                      {'pricelist': '2030-05-05T05:05:05'})
        self.assertEqual((status, stamps['pricelist']), (200, '2030-05-05T05:05:05'))
        reply = self.price_list(ocsid, current)
        self.assertEqual(reply.code, '0')
        self.assertEqual(reply.root.get('server_timestamp'), '2030-05-05T05:05:05')
        self.assertEqual(self.control('POST', '/control/timestamps',
                                      {'pricelist': 'yesterday'})[0], 400)

    def test_newer_ordering_details_carry_their_stamp_as_last_change(self):
        ocsid = self.open_session()
        self.control('POST', '/control/timestamps', {'orderingdetails': '2030-06-06T06:06:06'})
        reply = self.send('orderingdetails_request', ocsid=ocsid)
        self.assertEqual(reply.root.get('server_timestamp'), '2030-06-06T06:06:06')
        self.assertEqual(reply.content[0].tag, 'last_change')
        self.assertEqual(reply.content[0].text, '2030-06-06T06:06:06')


class DataTest(unittest.TestCase):
    def setUp(self):
        self.price_list = ElementTree.parse(os.path.join(SHIPPED_LISTS, 'PriceList.xml')).getroot()
        self.details = ElementTree.parse(
            os.path.join(SHIPPED_LISTS, 'OrderingDetails.xml')).getroot()

    def test_every_shipped_album_has_one_article_with_prices_for_the_four_sources(self):
        articles = self.price_list.find('content').find('articles').findall('article')
        types = [a.find('printfun').get('type') for a in articles]
        self.assertEqual(sorted(types), sorted(shipped_album_codes()))
        self.assertEqual(len(set(a.get('id') for a in articles)), len(articles))
        sources = {('0', '0'), ('0', '1'), ('1', '0'), ('1', '1')}
        for article in articles:
            with self.subTest(article.find('printfun').get('type')):
                # The client reads the five parts of an article in this order.
                self.assertEqual([c.tag for c in article], ['size', 'order_txt_lines', 'printfun',
                                                            'base_prices', 'discount_prices'])
                prices = article.find('base_prices').findall('price')
                self.assertEqual({(p.get('input_source'), p.get('delivery_type'))
                                  for p in prices}, sources)

    def test_one_transfer_has_prices_for_the_four_sources_and_both_discount_kinds(self):
        transfers = self.price_list.find('content').find('transfers').findall('transfer')
        self.assertEqual(len(transfers), 1)
        kinds = {p.get('type') for p in transfers[0].find('discount_prices')}
        self.assertEqual(kinds, {'F', 'Z'})
        self.assertEqual(len(transfers[0].find('base_prices')), 4)

    def test_the_ordering_details_offer_every_payment_of_the_payment_step(self):
        content = self.details.find('content')
        self.assertEqual(content[0].tag, 'last_change')

        def ids(container):
            return {e.get('id') for e in content.find(container)}
        self.assertEqual(ids('pay_methods'), {'1', '2', '3', '8', '9', '14'})
        self.assertEqual(ids('credit_cards'), {'0', '1', '2', '3', '4', '8'})
        self.assertEqual(ids('online_transfer_methods'), {'0', '14'})
        self.assertEqual(len(content.find('order_sources')), 4)
        self.assertEqual(ids('discount_types'), {'F', 'Z'})
