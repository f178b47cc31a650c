"""Reading a page request: a multipart form with the field "uplid" and the part "file"."""
import re
from dataclasses import dataclass

_BOUNDARY = re.compile(r'boundary=(?:"([^"]{1,70})"|([^\s;]{1,70}))', re.IGNORECASE)
_NAME = re.compile(rb';\s*name="([^"]*)"', re.IGNORECASE)
_FILENAME = re.compile(rb';\s*filename="([^"]*)"', re.IGNORECASE)


class FormError(Exception):
    """The body is no form this server reads; the message says why."""


@dataclass
class PageForm:
    uplid: str
    filename: str
    data: memoryview


def boundary_of(content_type):
    if not (content_type or '').lower().startswith('multipart/form-data'):
        raise FormError(f'the content type is "{content_type}", not multipart/form-data')
    match = _BOUNDARY.search(content_type)
    if not match:
        raise FormError('the content type names no boundary')
    return (match.group(1) or match.group(2)).encode('ascii', 'replace')


def _parts(body, boundary):
    """(headers, data) of every part, data as views into the body."""
    delimiter = b'--' + boundary
    if not body.startswith(delimiter + b'\r\n'):
        raise FormError('the body does not begin with the boundary')
    separator = b'\r\n' + delimiter
    position = len(delimiter) + 2
    view = memoryview(body)
    while True:
        head_end = body.find(b'\r\n\r\n', position)
        if head_end < 0:
            raise FormError('a part has no end of its headers')
        headers = bytes(view[position:head_end])
        data_start = head_end + 4
        data_end = body.find(separator, data_start)
        if data_end < 0:
            raise FormError('a part has no closing boundary')
        yield headers, view[data_start:data_end]
        after = data_end + len(separator)
        if body[after:after + 2] == b'--':
            return
        if body[after:after + 2] != b'\r\n':
            raise FormError('a boundary is followed by neither a line end nor "--"')
        position = after + 2


def read_page_form(content_type, body):
    """The upload id, the file name and the file's bytes of a page request."""
    boundary = boundary_of(content_type)
    uplid = filename = data = None
    for headers, content in _parts(body, boundary):
        disposition = next((line for line in headers.split(b'\r\n')
                            if line.lower().startswith(b'content-disposition:')), None)
        if disposition is None or b'form-data' not in disposition.lower():
            raise FormError('a part is no form-data part')
        name = _NAME.search(disposition)
        name = name.group(1) if name else None
        if name == b'uplid':
            try:
                uplid = bytes(content).decode('utf-8')
            except UnicodeDecodeError:
                raise FormError('the upload id is not UTF-8')
        elif name == b'file':
            match = _FILENAME.search(disposition)
            if match is None:
                raise FormError('the file part has no file name')
            try:
                filename = match.group(1).decode('utf-8')
            except UnicodeDecodeError:
                raise FormError('the file name is not UTF-8')
            data = content
    if uplid is None or filename is None:
        raise FormError('the form lacks the upload id or the file')
    return PageForm(uplid, filename, data)
