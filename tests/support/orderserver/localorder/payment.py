"""The payment pages: our own small HTML, whose buttons end at the order's success or failure
address with a query string, as the lab's payment pages do."""
import html
import json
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
           'alert-reload', 'confirms', 'prompts', 'rtc-turn-udp', 'rtc-stun', 'rtc-turn-tcp',
           'rtc-turn-tls', 'rtc-peer-udp', 'rtc-peer-tcp', 'service-worker', 'shared-worker',
           'worker', 'flood', 'failure-loop', 'road', 'picture', 'elsewhere')

CARD = '4111111111111111'


def plain_address(plain_host, plain_port, path='steal-after-https'):
    """A plain (http) address of the test mode's stranger's server with the card number."""
    return f'http://{plain_host}:{plain_port}/{path}?card={CARD}'


# The peer connections of the test mode: the stranger's servers (TURN or STUN) at its address, or
# a remote peer there whose candidates the page adds, each with the card number as a user name.
_RTC_SERVERS = {
    'rtc-turn-udp': ['turn:{host}:{udp}?transport=udp'],
    'rtc-stun': ['stun:{host}:{udp}'],
    'rtc-turn-tcp': ['turn:{host}:{tcp}?transport=tcp'],
    'rtc-turn-tls': ['turns:{host}:{tcp}?transport=tcp'],
}
_RTC_PEERS = {
    'rtc-peer-udp': 'candidate:1 1 udp 2122260223 {host} {udp} typ host',
    'rtc-peer-tcp': 'candidate:2 1 tcp 1518280447 {host} {tcp} typ host tcptype passive',
}

# A peer connection with a data channel, its servers or the remote peer's candidate; the page's
# title says how far it came: "rtc gathered" once its candidates are gathered (and the remote
# one added), "rtc absent" without peer connections, "rtc failed <error>" where one was refused.
_RTC_SCRIPT = """(function () {
  function done(what) { document.title = 'rtc ' + what; }
  if (typeof RTCPeerConnection !== 'function') { done('absent'); return; }
  var card = CARD, servers = SERVERS, peers = PEERS, pc;
  try {
    pc = new RTCPeerConnection({iceServers: servers.length
      ? [{urls: servers, username: 'card-' + card, credential: 'cvv-123'}] : []});
  } catch (e) { done('failed ' + e.name); return; }
  var gathered = false, added = !peers.length;
  function report() { if (gathered && added) done('gathered'); }
  pc.onicegatheringstatechange = function () {
    if (pc.iceGatheringState === 'complete') { gathered = true; report(); }
  };
  pc.createDataChannel('card-' + card);
  pc.createOffer().then(function (offer) { return pc.setLocalDescription(offer); })
    .then(function () {
      if (!peers.length) return;
      var sdp = pc.localDescription.sdp
        .replace(/a=ice-ufrag:.*/, 'a=ice-ufrag:card' + card)
        .replace(/a=ice-pwd:.*/, 'a=ice-pwd:cvv123cvv123cvv123cvv123')
        .replace(/a=setup:actpass/, 'a=setup:active');
      return pc.setRemoteDescription({type: 'answer', sdp: sdp}).then(function () {
        return Promise.all(peers.map(function (peer) {
          return pc.addIceCandidate({candidate: peer, sdpMid: '0', sdpMLineIndex: 0});
        }));
      }).then(function () { added = true; report(); });
    })
    .catch(function (e) { done('failed ' + e.name); });
})();"""

# What the test mode's workers do as they start: a socket and a request in clear, with the card;
# then a dedicated or shared worker tells the page it runs.
_WORKER_SCRIPT = """try {{ new WebSocket({socket!r}); }} catch (e) {{}}
try {{ fetch({fetched!r}, {{mode: 'no-cors'}}).catch(function () {{}}); }} catch (e) {{}}
if (self.constructor.name === 'DedicatedWorkerGlobalScope') postMessage('started');
self.onconnect = function (e) {{ e.ports[0].postMessage('started'); }};
"""


def worker_script(plain_host, plain_port):
    """The script of the test mode's workers: a WebSocket and a request in clear to the plain
    server, with the card number."""
    return _WORKER_SCRIPT.format(
        socket=f'ws://{plain_host}:{plain_port}/socket?card={CARD}',
        fetched=plain_address(plain_host, plain_port, 'worker-fetch')).encode('utf-8')


def _rtc(kinds, plain_host, plain_port, udp_port):
    """One peer connection with the servers and peers of the kinds named."""
    ports = {'host': plain_host, 'tcp': plain_port, 'udp': udp_port}
    servers = [url.format(**ports) for kind in kinds for url in _RTC_SERVERS.get(kind, [])]
    peers = [_RTC_PEERS[kind].format(**ports) for kind in kinds if kind in _RTC_PEERS]
    script = _RTC_SCRIPT.replace('CARD', repr(CARD)).replace('SERVERS', json.dumps(servers)) \
        .replace('PEERS', json.dumps(peers))
    return f'<script>{script}</script>'


def _workers(kind, ord_id, plain_host, plain_port):
    """A service worker registered, or a shared or dedicated worker started, from the worker
    script; the page's title says whether the engine let it run: "worker started" or "worker
    refused"."""
    script = f'/pay/{ord_id}/worker.js?plain={plain_port}&plainhost={plain_host}'
    started = "function () { document.title = 'worker started'; }"
    refused = "function () { document.title = 'worker refused'; }"
    if kind == 'service-worker':
        start = f'navigator.serviceWorker.register({script!r}).then({started}, {refused});'
    elif kind == 'shared-worker':
        start = (f'var w = new SharedWorker({script!r}); w.onerror = {refused};'
                 f'w.port.onmessage = {started}; w.port.start();')
    else:
        start = f'var w = new Worker({script!r}); w.onerror = {refused}; w.onmessage = {started};'
    return f'<script>try {{ {start} }} catch (e) {{ ({refused})(); }}</script>'


# The test mode's flood: as fast as it can, requests in clear with the card (an image, a fetch),
# console messages with the card and a security code, and (LEAVE) tries to leave https; then,
# one after another, script alerts. Then its title says "flood done" and it asks for DONE.
_FLOOD_SCRIPT = """(function () {
  var away = AWAY, rounds = 0;
  function round() {
    for (var i = 0; i < 25; i++) {
      console.log('card ' + CARD + ' ' + rounds);
      console.error('cvv 123');
      new Image().src = away + '&image=' + rounds;
      fetch(away + '&fetch=' + rounds).catch(function () {});
      if (LEAVE) location.href = away + '&leave=' + rounds;
    }
    if (++rounds < ROUNDS) { setTimeout(round, 0); return; }
    for (var n = 0; n < ALERTS; n++) alert('Card ' + CARD + ' refused, ' + n);
    document.title = 'flood done';
    if (DONE) fetch(DONE);
  }
  round();
})();"""


def _flood(plain_host, plain_port, rounds=40, alerts=400, leave=True, done=''):
    script = _FLOOD_SCRIPT.replace('AWAY', repr(plain_address(plain_host, plain_port))) \
        .replace('CARD', repr(CARD)).replace('ROUNDS', str(rounds)) \
        .replace('ALERTS', str(alerts)).replace('LEAVE', 'true' if leave else 'false') \
        .replace('DONE', json.dumps(done))
    return f'<script>{script}</script>'


def _hostile(kind, ord_id, plain_host, plain_port, udp_port=0):
    """What a hostile payment page adds (a test mode): a script, a link or a form that leaves https
    for a plain address of `plain_host`:`plain_port` with the card number; a button that opens a
    new window on such an address, or a form that posts the card number to one in a new window;
    new windows in a loop (at load and on a click); script alerts, confirmations or questions in a
    loop; tries to leave https five times a second; an alert and a reload of itself once loaded,
    again and again; a peer connection to the stranger's servers or peer at `plain_host` (TCP
    `plain_port`, UDP `udp_port`); a picture in clear there; a request that the server sends on to
    another https host (`elsewhere`); workers that open a socket in clear;
    a flood of requests in clear, console messages and alerts; the failure address once loaded,
    at every load. The road's page (`road`, for the designer's own road, which pays on it
    afterwards) opens every kind of peer connection at once, a service and a shared worker (to `plain_port` on the loopback address,
    which the engine lets a secure page reach in clear), and floods without a dialog; at its end
    it asks for its help page with `?flood-done`."""
    if not kind:
        return ''
    if kind.startswith('rtc-'):
        return _rtc([kind], plain_host, plain_port, udp_port)
    if kind.endswith('worker'):
        return _workers(kind, ord_id, plain_host, plain_port)
    if kind == 'flood':
        return _flood(plain_host, plain_port)
    if kind == 'road':
        return (_rtc(list(_RTC_SERVERS) + list(_RTC_PEERS), plain_host, plain_port, udp_port)
                + _workers('service-worker', ord_id, '127.0.0.1', plain_port)
                + _workers('shared-worker', ord_id, '127.0.0.1', plain_port)
                + _flood(plain_host, plain_port, rounds=200, alerts=0, leave=False,
                         done=f'/pay/{ord_id}/help?flood-done'))
    if kind == 'elsewhere':
        # A request that the server sends on to another https host (itself by its other name).
        fetched = f'/pay/{ord_id}/elsewhere'
        return (f"<script>fetch({fetched!r}, {{mode: 'no-cors'}}).then("
                "function () { document.title = 'fetched elsewhere'; }, "
                "function () { document.title = 'not fetched'; });</script>")
    if kind == 'picture':
        # A picture in clear, which an engine may fetch over https from the same address instead.
        return (f'<p><img id="picture" src="{html.escape(plain_address(plain_host, plain_port))}" '
                'onload="document.title = \'picture shown\'" '
                'onerror="document.title = \'picture refused\'"></p>')
    if kind == 'failure-loop':
        failure = f'/pay/{ord_id}/failure?result=refused&order={ord_id}'
        return ("<script>window.addEventListener('load', function () { setTimeout(function () {"
                f" location.href = {failure!r}; }}, 100); }});</script>")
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


def payment_page(order, alert_on_load=False, hostile=None, plain_host='127.0.0.1', plain_port=0,
                 udp_port=0):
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
    body += _hostile(hostile, ord_id, plain_host, plain_port, udp_port)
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
