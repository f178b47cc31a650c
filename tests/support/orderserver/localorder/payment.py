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


def payment_page(order, alert_on_load=False):
    """The page at the order's payment address: Pay, Refuse, a script alert and a new window."""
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
    return page(f'Payment of order {order.ord_id}', body)


def result_page(order, paid):
    word = 'received' if paid else 'refused'
    return page(f'Payment {word}',
                f'<h1>Payment {word}</h1><p>Order {html.escape(order.ord_id)}.</p>')


def help_page():
    return page('Payment help', '<h1>Payment help</h1><p>Press Pay to pay, Refuse to refuse.</p>')
