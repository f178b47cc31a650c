"""The server's data: the price list and the ordering details the programs ship (so that a new
customer, whom nothing updates, orders from the lists the server holds), and the account, coupons
and collection points of the data folder, read at start. Nothing here changes them on disk."""
import copy
import json
import os
import re
from xml.etree import ElementTree

SERVER_FOLDER = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_FOLDER = os.path.join(SERVER_FOLDER, 'data')
SOURCE_ROOT = os.path.abspath(os.path.join(SERVER_FOLDER, '..', '..', '..'))
SHIPPED_LISTS = os.path.join(SOURCE_ROOT, 'resources', 'Backup')
STAMP_PATTERN = re.compile(r'^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$')


def _load_json(folder, name):
    with open(os.path.join(folder, name), encoding='utf-8') as file:
        return json.load(file)


def _load_xml(folder, name):
    return ElementTree.parse(os.path.join(folder, name)).getroot()


class Catalogue:
    def __init__(self, folder=DATA_FOLDER, lists_folder=SHIPPED_LISTS):
        self.price_list = _load_xml(lists_folder, 'PriceList.xml')
        self.ordering_details = _load_xml(lists_folder, 'OrderingDetails.xml')
        self.accounts = _load_json(folder, 'accounts.json')['accounts']
        coupons = _load_json(folder, 'coupons.json')
        self.coupon_format = re.compile(coupons['format'])
        self.coupons = {c['code']: c for c in coupons['coupons']}
        self.coupon_examples = {k: v for k, v in coupons.items() if k.endswith('_example')}
        self.locations = _load_json(folder, 'locations.json')['locations']

    # Price list
    @property
    def price_list_stamp(self):
        return self.price_list.get('server_timestamp')

    def set_price_list_stamp(self, value):
        self.price_list.set('server_timestamp', value)

    def articles(self):
        return self.price_list.find('content').find('articles').findall('article')

    def article(self, article_id):
        return next((a for a in self.articles() if a.get('id') == article_id), None)

    def transfers(self):
        return self.price_list.find('content').find('transfers').findall('transfer')

    def transfer(self, transfer_id):
        return next((t for t in self.transfers() if t.get('id') == transfer_id), None)

    def price_list_content(self):
        return copy.deepcopy(self.price_list.find('content'))

    # Ordering details
    @property
    def ordering_details_stamp(self):
        return self.ordering_details.get('server_timestamp')

    def set_ordering_details_stamp(self, value):
        self.ordering_details.set('server_timestamp', value)
        content = self.ordering_details.find('content')
        content.find('last_change').text = value

    def ordering_details_content(self):
        return copy.deepcopy(self.ordering_details.find('content'))

    def max_order_items(self):
        return int(self.ordering_details.find('content').find('max_order_items').text)

    def pay_method_ids(self):
        methods = self.ordering_details.find('content').find('pay_methods')
        return {m.get('id') for m in methods.findall('pay_method')}

    def order_source(self, input_source, delivery_type):
        sources = self.ordering_details.find('content').find('order_sources')
        for source in sources.findall('order_source'):
            if source.get('input_source') == input_source \
                    and source.get('delivery_type') == delivery_type:
                return [p.get('id') for p in source.findall('permitted_pay_method')]
        return None

    def brands(self, container, item):
        items = self.ordering_details.find('content').find(container)
        return {e.get('brand') for e in items.findall(item)} if items is not None else set()

    def location(self, loc_id):
        return next((l for l in self.locations if l['loc_id'] == loc_id), None)
