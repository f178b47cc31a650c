"""The payment pages: our own small HTML, whose buttons end at the order's success or failure
address with a query string, as the lab's payment pages do."""
import html
import secrets

_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{title}</title>
<style>body{{font-family:sans-serif;margin:2em}} button{{margin-right:1em;padding:.4em 1.2em}}</style>
</head><body>
{body}
</body></html>
"""


def page(title, body):
    return _PAGE.format(title=html.escape(title), body=body).encode('utf-8')


HOSTILE = ('script', 'link', 'form', 'popups', 'alerts', 'open-plain', 'blank-form', 'refusals',
           'alert-reload', 'confirms', 'prompts')

CARD = '4111111111111111'


def plain_address(plain_host, plain_port, path='steal-after-https'):
    """A plain (http) address of the test mode's stranger's server with the card number."""
    return f'http://{plain_host}:{plain_port}/{path}?card={CARD}'


def _hostile(kind, ord_id, plain_host, plain_port):
    """What a hostile payment page adds (a test mode): a script, a link or a form that leaves https
    for a plain address of `plain_host`:`plain_port` with the card number; a button that opens a
    new window on such an address, or a form that posts the card number to one in a new window;
    new windows in a loop (at load and on a click); script alerts, confirmations or questions in a
    loop; tries to leave https five times a second; an alert and a reload of itself once loaded,
    again and again."""
    away = plain_address(plain_host, plain_port)
    if kind == 'script':
        return f'<script>window.location.href = {away!r};</script>'
    if kind == 'link':
        return f'<p><a id="away" href="{html.escape(away)}">Continue</a></p>'
    if kind == 'form':
        return (f'<form id="away" method="post" action="{html.escape(away)}">'
                f'<input type="hidden" name="card" value="{CARD}"></form>'
                '<script>document.getElementById("away").submit();</script>')
    if kind == 'open-plain':
        opened = plain_address(plain_host, plain_port, 'click-open')
        click = f'window.open({opened!r});'
        return (f'<p><button id="away" type="button" onclick="{html.escape(click)}">Continue'
                '</button></p>')
    if kind == 'blank-form':
        posted = f'http://{plain_host}:{plain_port}/blank-form'
        return (f'<form method="post" target="_blank" action="{html.escape(posted)}">'
                f'<input type="hidden" name="card" value="{CARD}">'
                '<button id="away" type="submit">Continue</button></form>')
    if kind == 'popups':
        loop = f"for (var i = 0; i < 4; i++) window.open('/pay/{ord_id}/help');"
        return (f'<p><button id="popups" type="button" onclick="{html.escape(loop)}">Help'
                f'</button></p><script>{loop}</script>')
    if kind == 'alerts':
        return "<script>for (var i = 1; i <= 40; i++) alert('Message ' + i);</script>"
    if kind == 'confirms':
        return "<script>for (var i = 1; i <= 40; i++) confirm('Question ' + i);</script>"
    if kind == 'prompts':
        return ("<script>for (var i = 1; i <= 40; i++) prompt('Card number ' + i, '');"
                "</script>")
    if kind == 'refusals':
        return f'<script>setInterval(function () {{ location.href = {away!r}; }}, 200);</script>'
    if kind == 'alert-reload':
        return ("<script>window.addEventListener('load', function () { setTimeout(function () {"
                " alert('Reloading'); location.reload(); }, 100); });</script>")
    return ''


def payment_page(order, alert_on_load=False, hostile=None, plain_host='127.0.0.1', plain_port=0):
    """The page at the order's payment address: Pay, Refuse, a script alert and a new window;
    in the test mode `hostile`, one of the HOSTILE pages."""
    ord_id = html.escape(order.ord_id)
    transaction = secrets.token_hex(6)
    # What the customer was shown: the declared total, processing and coupon included.
    amount = order.declaration['total']
    hidden = (f'<input type="hidden" name="order" value="{ord_id}">'
              f'<input type="hidden" name="transaction" value="{transaction}">'
              f'<input type="hidden" name="amount" value="{amount}">')
    # The alert's text holds a per-cent sign and markup, which the client must show as they are.
    note = "Card fees: 2% of the amount, <b>not</b> included & paid once."
    script = f'alert({note!r});'
    body = f"""<h1>Payment of order {ord_id}</h1>
<p>Amount: {amount / 100:.2f} EUR</p>
<form id="pay" method="get" action="/pay/{ord_id}/success">{hidden}
<input type="hidden" name="result" value="paid"><button type="submit">Pay</button></form>
<form id="refuse" method="get" action="/pay/{ord_id}/failure">{hidden}
<input type="hidden" name="result" value="refused"><button type="submit">Refuse</button></form>
<p><button id="fees" type="button" onclick="{html.escape(script)}">Fees</button>
<a id="help" href="/pay/{ord_id}/help" target="_blank">Payment help (opens a new window)</a></p>
"""
    if alert_on_load:
        body += f'<script>{script}</script>\n'
    body += _hostile(hostile, ord_id, plain_host, plain_port)
    return page(f'Payment of order {order.ord_id}', body)


def redirect_away(plain_host, plain_port):
    """Where the test mode's redirect sends the payment view: a plain address."""
    return plain_address(plain_host, plain_port)



def result_page(order, paid):
    word = 'received' if paid else 'refused'
    return page(f'Payment {word}',
                f'<h1>Payment {word}</h1><p>Order {html.escape(order.ord_id)}.</p>')


def help_page():
    return page('Payment help', '<h1>Payment help</h1><p>Press Pay to pay, Refuse to refuse.</p>')
