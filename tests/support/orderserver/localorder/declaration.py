"""Checking an order declaration against the price list and ordering details, and recording it."""
from . import replies
from .ordertotal import declared_total

SHIPPING_FIELDS = ('salutation', 'firstname', 'lastname', 'street', 'zip', 'city', 'city_part',
                   'country', 'iso_country', 'phone', 'cellularphone', 'company_name')
MAX_NAME_BYTES = 255


class DeclarationError(Exception):
    def __init__(self, text, code=replies.DECLARATION_INVALID):
        super().__init__(text)
        self.code = code


def is_plain_name(name):
    """A file name that is one path component: never a path, never empty, '.' or '..'."""
    return bool(name) and name not in ('.', '..') and '/' not in name and '\\' not in name \
        and '\0' not in name and len(name.encode('utf-8')) <= MAX_NAME_BYTES


def _integer(element, name, what, minimum=None, maximum=None):
    text = element.get(name) if element is not None else None
    try:
        value = int(text)
    except (TypeError, ValueError):
        raise DeclarationError(f'{what} "{text}" is no number')
    if (minimum is not None and value < minimum) or (maximum is not None and value > maximum):
        raise DeclarationError(f'{what} {value} is out of range')
    return value


def _id(document, tag):
    value = document.attribute(tag, 'id')
    if value is None:
        raise DeclarationError(f'the declaration has no {tag}')
    return value


def _parts(position):
    parts_element = position.find('parts')
    parts = []
    sizes = {}
    for part in parts_element.findall('part') if parts_element is not None else []:
        name = part.get('filename') or ''
        if not is_plain_name(name):
            raise DeclarationError(f'the part file name "{name}" is not a plain name')
        size = _integer(part, 'filesize', f'the size of {name}', minimum=0)
        if sizes.setdefault(name, size) != size:
            raise DeclarationError(f'{name} is declared with two sizes')
        parts.append({'order_part_id': _integer(part, 'order_part_id', 'a part id', minimum=0),
                      'type': part.get('type'), 'filename': name, 'filesize': size,
                      **{key: _integer(part, key, key) for key in
                         ('position_page', 'position_x', 'position_y', 'width')}})
    if not parts:
        raise DeclarationError('the declaration has no parts')
    return parts


def read_declaration(document, catalogue):
    """The declaration as a record; raises DeclarationError with the code to answer."""
    root = document.root
    form_based = root.get('form_based_payment')
    if form_based not in ('true', 'false'):
        raise DeclarationError(f'form_based_payment is "{form_based}"')
    input_source, delivery_type = _id(document, 'input_source'), _id(document, 'delivery_type')
    permitted = catalogue.order_source(input_source, delivery_type)
    if permitted is None:
        raise DeclarationError(f'no order source {input_source}/{delivery_type}')
    pay_method = _id(document, 'pay_method')
    if pay_method not in catalogue.pay_method_ids():
        raise DeclarationError(f'unknown payment method {pay_method}', replies.PAY_METHOD_UNKNOWN)
    if pay_method not in permitted:
        raise DeclarationError(f'payment method {pay_method} is not permitted here',
                               replies.PAY_METHOD_NOT_PERMITTED)
    location = _id(document, 'location')
    if delivery_type == '0' and input_source == '0' and catalogue.location(location) is None:
        raise DeclarationError(f'unknown collection point {location}')

    transfer = None
    element = root.find('transfer')
    if element is not None:
        if catalogue.transfer(element.get('id')) is None:
            raise DeclarationError(f'unknown transfer {element.get("id")}')
        transfer = {'id': element.get('id'), 'price': _integer(element, 'price', 'transfer price'),
                    'discount_type': element.get('discount_type'),
                    'discount_level': _integer(element, 'discount_level', 'discount level')}

    shipping = None
    element = root.find('shipping_address')
    if element is not None:
        shipping = {key: element.get(key, '') for key in SHIPPING_FIELDS}

    coupon = None
    element = root.find('coupon_campaign')
    if element is not None:
        known = catalogue.coupons.get(element.get('code') or '')
        if known is None or known['campaign_no'] != element.get('id'):
            raise DeclarationError(f'unknown coupon campaign {element.get("id")}')
        coupon = {'id': element.get('id'), 'code': element.get('code')}

    position = root.find('orderposition')
    if position is None:
        raise DeclarationError('the declaration has no orderposition')
    article = catalogue.article(position.get('art_id'))
    if article is None:
        raise DeclarationError(f'unknown article {position.get("art_id")}')
    printfun = position.find('printfun')
    order_position = {
        'quantity': _integer(position, 'quantity', 'quantity', 1, catalogue.max_order_items()),
        'price': _integer(position, 'price', 'price', minimum=0),
        'art_id': article.get('id'), 'type': article.find('printfun').get('type'),
        'discount_level': _integer(position, 'discount_level', 'discount level'),
        'discount_type': position.get('discount_type'),
        'color': printfun.get('color') if printfun is not None else None,
        'max_page': _integer(printfun, 'max_page', 'max_page', minimum=0),
    }

    payment_info = None
    element = root.find('form_based_payment_info')
    if form_based == 'true':
        if element is None:
            raise DeclarationError('a payment on a page needs form_based_payment_info')
        payment_info = dict(element.attrib)
    record = {'form_based_payment': form_based == 'true', 'input_source': input_source,
              'delivery_type': delivery_type, 'pay_method': pay_method, 'location': location,
              'transfer': transfer, 'shipping_address': shipping, 'coupon': coupon,
              'position': order_position, 'parts': _parts(position),
              'form_based_payment_info': payment_info}
    record['total'] = declared_total(record, catalogue)
    return record
