"""Reply documents: a root with a time stamp, the status block (error code, error text) first, and
the values inside "content"."""
import time
from xml.etree import ElementTree

# The codes this server answers with, and their texts. The client knows some of them by number;
# the rest it shows as "code : text".
OK = '0'
WRONG_LOGIN = '2'
ALL_PAGES_RECEIVED = '53'
PAGES_MISSING = '54'
PAYMENT_MISSING = '55'
PAGE_NOT_DECLARED = '60'
PAGE_SIZE_WRONG = '61'
UPLOAD_STOPPED = '62'
PAGE_NOT_READABLE = '63'
USER_EXISTS = '68'
COUPON_MALFORMED = '70'
COUPON_EXPIRED = '72'
WRONG_SECURITY_ANSWER = '80'
REQUEST_REFUSED = '400'
SESSION_UNKNOWN = '401'
NOT_LOGGED_IN = '403'
REQUEST_UNKNOWN = '404'
ORDER_UNKNOWN = '410'
REQUEST_TOO_LARGE = '413'
DECLARATION_INVALID = '422'
PAY_METHOD_UNKNOWN = '518'
PRICE_LIST_CURRENT = '533'
PAY_METHOD_NOT_PERMITTED = '644'

TEXTS = {
    OK: 'OK',
    WRONG_LOGIN: 'Wrong login or password',
    ALL_PAGES_RECEIVED: 'All pages are received',
    PAGES_MISSING: 'Pages of the order are missing',
    PAYMENT_MISSING: 'The order is not paid',
    PAGE_NOT_DECLARED: 'The page was not declared',
    PAGE_SIZE_WRONG: 'The page has not the declared size',
    UPLOAD_STOPPED: 'The upload is not running',
    PAGE_NOT_READABLE: 'The page request is not a readable form',
    USER_EXISTS: 'The customer is already registered',
    COUPON_MALFORMED: 'The coupon code is not valid',
    COUPON_EXPIRED: 'The coupon has expired',
    WRONG_SECURITY_ANSWER: 'Wrong answer to the security question',
    REQUEST_REFUSED: 'The request is refused',
    SESSION_UNKNOWN: 'The session is unknown or closed',
    NOT_LOGGED_IN: 'No customer is logged in',
    REQUEST_UNKNOWN: 'Unknown request',
    ORDER_UNKNOWN: 'No order is declared in this session',
    REQUEST_TOO_LARGE: 'The request is too large',
    DECLARATION_INVALID: 'The order declaration is invalid',
    PAY_METHOD_UNKNOWN: 'Unknown payment method',
    PRICE_LIST_CURRENT: 'The price list is current',
    PAY_METHOD_NOT_PERMITTED: 'The payment method is not permitted for this order',
}


def stamp(seconds=None):
    """A time stamp as the protocol writes it: 2007-10-30T15:25:37 (UTC)."""
    return time.strftime('%Y-%m-%dT%H:%M:%S', time.gmtime(seconds))


class Reply:
    """One reply: build content with add(), then bytes()."""

    def __init__(self, root, code=OK, text=None, timestamp=None, with_content=None):
        self.root = ElementTree.Element(root, {'server_timestamp': timestamp or stamp()})
        status = ElementTree.SubElement(self.root, 'status')
        ElementTree.SubElement(status, 'errorcode').text = code
        ElementTree.SubElement(status, 'errortext').text = text or TEXTS.get(code, 'Error')
        self.code = code
        if with_content is None:
            with_content = code in (OK, ALL_PAGES_RECEIVED)
        self.content = ElementTree.SubElement(self.root, 'content') if with_content else None

    def add(self, tag, text=None, parent=None, **attributes):
        element = ElementTree.SubElement(self.content if parent is None else parent, tag,
                                         {k: str(v) for k, v in attributes.items()})
        if text is not None:
            element.text = str(text)
        return element

    def bytes(self):
        ElementTree.indent(self.root, space='  ')
        body = ElementTree.tostring(self.root, encoding='unicode', short_empty_elements=True)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n' + body + '\n').encode('utf-8')


def error(root, code, text=None):
    return Reply(root, code, text)


def reply_root(request_root):
    """The reply's root element for a request's root element."""
    if request_root.endswith('_request'):
        return request_root[:-len('_request')] + '_response'
    return 'error_response'
