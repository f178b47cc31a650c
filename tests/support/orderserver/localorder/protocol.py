"""The answers to the XML requests, by root element, from the server's side."""
import secrets
import time
from dataclasses import dataclass

from . import replies
from .declaration import DeclarationError, read_declaration
from .ordertext import order_text_base64
from .replies import Reply
from .state import ADDRESS_FIELDS, Order, PageFile

LOAD_BALANCER = 'lb'
CONTROLLER = 'controller'


@dataclass
class Addresses:
    """Where the server is reached; host and path without scheme as the replies carry them."""
    port: int
    host: str = '127.0.0.1'

    @property
    def origin(self):
        return f'https://{self.host}:{self.port}'

    @property
    def controller(self):
        return f'{self.host}:{self.port}/xtci2.1/controller'

    @property
    def load_balancer(self):
        return f'{self.host}:{self.port}/xtci2.1/lb'

    @property
    def dtd(self):
        return f'{self.origin}/xtci2.1/dtd'


def load_balance_reply(addresses, root='xtci2_response'):
    """The load balancer's answer: the controller first (host and path, no scheme), the DTD
    location, then the load balancer itself with its DTD location."""
    reply = Reply(root)
    reply.add('controller', addresses.controller)
    reply.add('dtd_url', addresses.dtd)
    servers = reply.add('xtci_servers')
    server = reply.add('xtci_server', parent=servers)
    reply.add('url', addresses.load_balancer, parent=server)
    reply.add('dtd_url', addresses.dtd, parent=server)
    return reply


class Refusal(Exception):
    def __init__(self, code, text=None):
        super().__init__(text or replies.TEXTS.get(code))
        self.code = code
        self.text = text


def _parse_stamp(text):
    try:
        return time.strptime(text or '', '%Y-%m-%dT%H:%M:%S')
    except ValueError:
        return None


class Protocol:
    def __init__(self, state, addresses):
        self.state = state
        self.catalogue = state.catalogue
        self.addresses = addresses
        self._handlers = {
            'xtci2_request': self.load_balance,
            'session_request': self.session,
            'login_request': self.login,
            'userinfo_request': self.user_info,
            'useradd_request': self.user_add,
            'userchange_request': self.user_change,
            'secquestion_request': self.security_question,
            'secanswer_request': self.security_answer,
            'orderingdetails_request': self.ordering_details,
            'pricelist_request': self.price_list,
            'addressinfo_request': self.address_info,
            'couponcheck_request': self.coupon_check,
            'locationlist_request': self.location_list,
            'orderdeclaration_request': self.order_declaration,
            'uploadctrl_request': self.upload_control,
            'orderfinish_request': self.order_finish,
            'endsession_request': self.end_session,
        }

    def roots(self):
        return sorted(self._handlers)

    def handle(self, endpoint, document):
        """The reply to a parsed request posted to the endpoint (LOAD_BALANCER or CONTROLLER)."""
        root = document.name
        handler = self._handlers.get(root)
        reply_root = replies.reply_root(root)
        if handler is None:
            return replies.error(reply_root, replies.REQUEST_UNKNOWN, f'Unknown request {root}')
        if (root == 'xtci2_request') != (endpoint == LOAD_BALANCER):
            return replies.error(reply_root, replies.REQUEST_UNKNOWN,
                                 f'{root} is not answered at this address')
        if root != 'xtci2_request' and document.doctype_system != \
                f'{self.addresses.dtd}/{root}.dtd':
            return replies.error(reply_root, replies.REQUEST_REFUSED,
                                 f'The DTD location {document.doctype_system} is not this '
                                 'server\'s')
        with self.state.lock:
            try:
                return handler(document, reply_root)
            except Refusal as refusal:
                return replies.error(reply_root, refusal.code, refusal.text)

    # Sessions and accounts

    def _session(self, document, logged_in=False):
        session = self.state.sessions.get(document.text('ocsid') or '')
        if session is None or session.closed:
            raise Refusal(replies.SESSION_UNKNOWN)
        if logged_in and session.account is None:
            raise Refusal(replies.NOT_LOGGED_IN)
        return session

    def load_balance(self, document, root):
        if document.text('server_protocol') != '2.1':
            raise Refusal(replies.REQUEST_REFUSED, 'Only server protocol 2.1 is spoken')
        return load_balance_reply(self.addresses, root)

    def session(self, document, root):
        if document.text('server_protocol') != '2.1':
            raise Refusal(replies.REQUEST_REFUSED, 'Only server protocol 2.1 is spoken')
        session = self.state.open_session(document.text('keyacc_id') or '',
                                          document.text('client_name') or '',
                                          document.text('client_version') or '')
        reply = Reply(root)
        reply.add('ocsid', session.ocsid)
        return reply

    def login(self, document, root):
        session = self._session(document)
        account = self.state.account(document.text('login'))
        if account is None or not account.check_password(document.text('pwd') or ''):
            raise Refusal(replies.WRONG_LOGIN)
        session.account = account.email
        reply = Reply(root)
        reply.add('customer_id', account.customer_id)
        return reply

    def user_info(self, document, root):
        account = self.state.account(self._session(document, logged_in=True).account)
        reply = Reply(root)
        # The client reads the fields as siblings after the first child, never the first itself.
        reply.add('customer_id', account.customer_id)
        for name in ('salutation', 'firstname', 'lastname', 'street', 'zip', 'city', 'city_part',
                     'country', 'iso_country', 'phone', 'cellularphone', 'company_name'):
            reply.add(name, account.details.get(name, ''))
        reply.add('email', account.email)
        return reply

    def _fields(self, document):
        return {name: document.text(name) or '' for name in ADDRESS_FIELDS}

    def user_add(self, document, root):
        self._session(document)
        email, password = document.text('email') or '', document.text('pwd') or ''
        if not email or not password:
            raise Refusal(replies.REQUEST_REFUSED, 'E-mail and password are needed')
        if self.state.account(email):
            raise Refusal(replies.USER_EXISTS)
        entry = dict(self._fields(document), email=email, password=password,
                     sec_question=document.text('sec_question') or '',
                     sec_answer=document.text('sec_answer') or '')
        account = self.state.add_account(entry)
        reply = Reply(root)
        reply.add('customer_id', account.customer_id)
        return reply

    def user_change(self, document, root):
        session = self._session(document, logged_in=True)
        account = self.state.account(session.account)
        email = document.text('email') or ''
        if email and email.lower() != account.email.lower():
            if self.state.account(email):
                raise Refusal(replies.USER_EXISTS)
            del self.state.accounts[account.email.lower()]
            account.email = email
            self.state.accounts[email.lower()] = account
            session.account = email
        if document.text('pwd'):
            account.set_password(document.text('pwd'))
        if document.text('sec_question') or document.text('sec_answer'):
            account.sec_question = document.text('sec_question') or ''
            account.sec_answer = document.text('sec_answer') or ''
        account.details.update(self._fields(document))
        if document.text('state_province') is not None:
            account.details['state_province'] = document.text('state_province')
        reply = Reply(root)
        reply.add('customer_id', account.customer_id)
        return reply

    def _named_account(self, document):
        """The account the request's login names, in an open session (no login needed)."""
        self._session(document)
        account = self.state.account(document.text('login'))
        if account is None:
            raise Refusal(replies.WRONG_LOGIN)
        return account

    def security_question(self, document, root):
        account = self._named_account(document)
        reply = Reply(root)
        reply.add('question', account.sec_question)
        return reply

    def security_answer(self, document, root):
        account = self._named_account(document)
        answer = (document.text('sec_answer') or '').strip()
        if not answer or answer.casefold() != account.sec_answer.strip().casefold():
            raise Refusal(replies.WRONG_SECURITY_ANSWER)
        password = secrets.token_urlsafe(9)
        account.set_password(password)
        # The lab mails the new password; here the mail is kept for the state to show.
        self.state.mail.append({'to': account.email, 'subject': 'Your new password',
                                'password': password})
        return Reply(root)

    # Price list, ordering details, coupons, collection points

    def ordering_details(self, document, root):
        self._session(document)
        reply = Reply('orderingdetails', timestamp=self.catalogue.ordering_details_stamp,
                      with_content=False)
        reply.root.append(self.catalogue.ordering_details_content())
        return reply

    def price_list(self, document, root):
        self._session(document)
        asked = _parse_stamp(document.root.get('timestamp'))
        current = _parse_stamp(self.catalogue.price_list_stamp)
        if asked is not None and current is not None and asked >= current:
            return Reply('pricelist', replies.PRICE_LIST_CURRENT,
                         timestamp=self.catalogue.price_list_stamp)
        reply = Reply('pricelist', timestamp=self.catalogue.price_list_stamp, with_content=False)
        reply.root.append(self.catalogue.price_list_content())
        return reply

    def address_info(self, document, root):
        session = self._session(document, logged_in=True)
        account = self.state.account(session.account)
        reply = Reply(root)
        if account.shipping_address:
            addresses = reply.add('addresses', type=document.root.get('type') or 'shipping')
            address = reply.add('address', parent=addresses)
            reply.add('address_data', parent=address, **account.shipping_address)
        return reply

    def coupon_check(self, document, root):
        session = self._session(document)
        code = document.text('couponid') or ''
        coupon = self.catalogue.coupons.get(code)
        # A code of no coupon is one the lab cannot take, whatever its form: "70".
        if not self.catalogue.coupon_format.match(code) or coupon is None:
            raise Refusal(replies.COUPON_MALFORMED)
        if coupon.get('expires') and coupon['expires'] < time.strftime('%Y-%m-%d', time.gmtime()):
            raise Refusal(replies.COUPON_EXPIRED)
        session.coupon = code
        reply = Reply(root)
        coupons = reply.add('coupons')
        attributes = {key: coupon[key] for key in ('campaign_no', 'type', 'price',
                                                  'free_quantity', 'minimum_quantity')
                      if key in coupon}
        element = reply.add('coupon', parent=coupons, **attributes)
        if coupon.get('conditions') == 'articles':
            for article in self.catalogue.articles():
                reply.add('condition', parent=element, art_id=article.get('id'))
        elif coupon.get('conditions') == 'transfers':
            for transfer in self.catalogue.transfers():
                reply.add('condition', parent=element, art_id=transfer.get('id'))
        return reply

    def location_list(self, document, root):
        self._session(document)
        locations = self.catalogue.locations
        if document.root.get('all') != 'true':
            zip_code = (document.text('zip') or '').replace(' ', '').casefold()
            city = (document.text('city') or '').strip().casefold()
            if not zip_code and not city:
                raise Refusal(replies.REQUEST_REFUSED, 'Postcode or city are needed')
            locations = [l for l in locations
                         if l['zip'].replace(' ', '').casefold().startswith(zip_code)
                         and city in l['city'].casefold()]
        reply = Reply(root)
        for location in locations:
            element = reply.add('location')
            for key in ('loc_id', 'name', 'street', 'zip', 'city'):
                reply.add(key, location[key], parent=element)
        return reply

    # Orders

    def order_declaration(self, document, root):
        session = self._session(document, logged_in=True)
        try:
            declaration = read_declaration(document, self.catalogue)
        except DeclarationError as error:
            raise Refusal(error.code, str(error))
        ord_id = self.state.new_order_number()
        files = {}
        if declaration['input_source'] == '0':
            for part in declaration['parts']:
                if part['filename'] not in files:
                    files[part['filename']] = PageFile(part['filename'], part['filesize'],
                                                       secrets.token_hex(8))
        order = Order(ord_id, session.ocsid, session.account, declaration, files)
        self.state.orders[ord_id] = order
        session.order = ord_id
        if declaration.get('shipping_address'):
            self.state.account(session.account).shipping_address = \
                declaration['shipping_address']
        reply = Reply(root)
        reply.add('ord_id', ord_id)
        if declaration['form_based_payment']:
            payment = f'{self.addresses.origin}/pay/{ord_id}'
            reply.add('form_based_payment_url', f'{payment}?order={ord_id}&lang=en')
            reply.add('url_success', f'{payment}/success')
            reply.add('url_failure', f'{payment}/failure')
        return reply

    def _order(self, session):
        order = self.state.orders.get(session.order or '')
        if order is None:
            raise Refusal(replies.ORDER_UNKNOWN)
        return order

    def upload_control(self, document, root):
        order = self._order(self._session(document, logged_in=True))
        action = document.root.get('action')
        if action == 'bulk_stop':
            order.upload_running = False
            return Reply(root)
        if action != 'bulk_start':
            raise Refusal(replies.REQUEST_REFUSED, f'Unknown upload action {action}')
        missing = order.missing_files()
        order.upload_running = bool(missing)
        if not missing:
            return Reply(root, replies.ALL_PAGES_RECEIVED)
        reply = Reply(root)
        for page in missing:
            element = reply.add('upload')
            reply.add('uplid', page.uplid, parent=element)
            reply.add('uplurl', f'{self.addresses.origin}/upload/{order.ord_id}/{page.uplid}',
                      parent=element)
            reply.add('filename', page.name, parent=element)
            reply.add('submitted_bytes', 0, parent=element)
            reply.add('total_bytes', page.size, parent=element)
        return reply

    def order_finish(self, document, root):
        session = self._session(document, logged_in=True)
        order = self._order(session)
        if order.status == 'aborted':
            raise Refusal(replies.ORDER_UNKNOWN, 'The order was given up')
        if order.uploads_pages and order.missing_files():
            raise Refusal(replies.PAGES_MISSING)
        if order.declaration['form_based_payment'] and order.payment['state'] != 'paid':
            raise Refusal(replies.PAYMENT_MISSING)
        query = document.text('form_based_payment_query_string')
        if query is not None:
            order.finish_query = query
        order.status = 'finished'
        reply = Reply(root)
        reply.add('ord_id', order.ord_id)
        if not order.uploads_pages:
            account = self.state.account(order.account)
            reply.add('ordertxt', order_text_base64(order, account, self.catalogue))
        return reply

    def end_session(self, document, root):
        session = self._session(document)
        mode = document.root.get('mode')
        if mode not in ('normal', 'abort'):
            raise Refusal(replies.REQUEST_REFUSED, f'Unknown end-session mode {mode}')
        session.closed = mode
        order = self.state.orders.get(session.order or '')
        if mode == 'abort' and order is not None and order.status != 'finished':
            order.status = 'aborted'
            order.upload_running = False
        return Reply(root)

    # Pages and payment, reached through their own addresses

    def order_page_file(self, ord_id, uplid):
        """The order and the declared file of an upload address, or (None, None)."""
        order = self.state.orders.get(ord_id)
        if order is None:
            return None, None
        page = next((f for f in order.files.values() if f.uplid == uplid), None)
        return order, page
