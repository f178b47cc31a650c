"""Scripted faults: each matches a request root element (optionally only its nth occurrence) or an
upload page, and says what goes wrong instead of the normal reply."""
import threading

ACTIONS = {
    'error': 'reply with the given error code and text',
    'delay': 'wait `seconds`, then the normal reply',
    'hold': 'wait until POST /control/release (at most `seconds`, 600 when not given), then the '
            'normal reply',
    'drop': 'close the connection without a reply',
    'short': 'announce the whole reply\'s length and send only part of it',
    'http': 'answer HTTP `status` (500 or 503) with an HTML body',
    'not_utf8': 'answer bytes that are not UTF-8',
    'oversize': 'answer a body of `bytes` bytes (default 20 MiB)',
    'cut_upload': 'close an upload after `bytes` bytes of its body',
    'rewrite_list': 'the normal upload list, `reverse`d and/or its first entry\'s `filename` and '
                    '`uplurl` replaced, and/or its entries repeated up to `entries` of them',
}
MAX_LIST_ENTRIES = 1_000_000
DEFAULT_OVERSIZE = 20 * 1024 * 1024
MAX_DELAY_SECONDS = 600


class FaultError(ValueError):
    pass


class Fault:
    def __init__(self, script):
        if not isinstance(script, dict):
            raise FaultError('a fault is a JSON object')
        self.script = dict(script)
        self.root = script.get('root')
        self.upload = script.get('upload')
        if (self.root is None) == (self.upload is None):
            raise FaultError('a fault matches either "root" or "upload"')
        self.action = script.get('action')
        if self.action not in ACTIONS:
            raise FaultError(f'unknown action {self.action}; known: {", ".join(ACTIONS)}')
        if self.action == 'cut_upload' and self.upload is None:
            raise FaultError('cut_upload matches an upload')
        if self.action == 'rewrite_list' and self.root != 'uploadctrl_request':
            raise FaultError('rewrite_list matches the root uploadctrl_request')
        for key in ('filename', 'uplurl'):
            if key in self.script and not isinstance(self.script[key], str):
                raise FaultError(f'"{key}" is a text')
        self.entries = self._number('entries', None, 0)
        if self.entries is not None and self.entries > MAX_LIST_ENTRIES:
            raise FaultError(f'a list holds at most {MAX_LIST_ENTRIES} entries')
        self.nth = self._number('nth', None, 1)
        self.seconds = float(self._number('seconds', 0, 0, number=float))
        if self.seconds > MAX_DELAY_SECONDS:
            raise FaultError(f'a delay is at most {MAX_DELAY_SECONDS} s')
        self.status = self._number('status', 500, 500)
        if self.action == 'http' and self.status not in (500, 503):
            raise FaultError('an HTTP fault answers 500 or 503')
        self.bytes = self._number('bytes', DEFAULT_OVERSIZE if self.action == 'oversize' else 0, 0)
        self.code = str(script.get('code', '50'))
        self.text = str(script.get('text', 'Scripted fault'))
        self.seen = 0
        self.fired = 0

    def _number(self, key, default, minimum, number=int):
        if key not in self.script:
            return default
        try:
            value = number(self.script[key])
        except (TypeError, ValueError):
            raise FaultError(f'"{key}" is no number')
        if value < minimum:
            raise FaultError(f'"{key}" is below {minimum}')
        return value

    def matches(self, root=None, upload_name=None):
        if self.root is not None:
            hit = root == self.root
        else:
            hit = upload_name is not None and self.upload in ('*', upload_name)
        if not hit:
            return False
        self.seen += 1
        if self.nth is not None and self.seen != self.nth:
            return False
        self.fired += 1
        return True

    def public(self):
        return dict(self.script, seen=self.seen, fired=self.fired)


class FaultScript:
    def __init__(self):
        self._lock = threading.Lock()
        self._faults = []

    def replace(self, specs):
        if isinstance(specs, dict):
            specs = specs.get('faults', [])
        if not isinstance(specs, list):
            raise FaultError('faults are a JSON list')
        faults = [Fault(script) for script in specs]
        with self._lock:
            self._faults = faults

    def match(self, root=None, upload_name=None):
        """The first fault that fires for this script, or None. Every fault counts the script."""
        with self._lock:
            fired = [f for f in self._faults if f.matches(root, upload_name)]
        return fired[0] if fired else None

    def public(self):
        with self._lock:
            return [f.public() for f in self._faults]
