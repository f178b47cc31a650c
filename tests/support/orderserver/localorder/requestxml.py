"""Reading a request document: well-formed UTF-8 XML with a DOCTYPE naming its root, nothing more.

Requests never carry an internal DTD subset or entity declarations, so any is refused before it
could expand; external DTDs are never fetched."""
from dataclasses import dataclass
from xml.etree import ElementTree
from xml.parsers import expat


class RequestRefused(Exception):
    """The body is no acceptable request document; the message says why."""


@dataclass
class RequestDocument:
    root: ElementTree.Element
    doctype_name: str
    doctype_system: str

    @property
    def name(self):
        return self.root.tag

    def text(self, tag):
        """Text of the root's first child of that name: '' when empty, None when missing."""
        element = self.root.find(tag)
        if element is None:
            return None
        return element.text or ''

    def attribute(self, tag, name):
        element = self.root.find(tag)
        return None if element is None else element.get(name)


class _TreeBuilder:
    def __init__(self):
        self.stack = []
        self.root = None
        self.doctype = None

    def start(self, tag, attributes):
        element = ElementTree.Element(tag, attributes)
        if self.stack:
            self.stack[-1].append(element)
        elif self.root is None:
            self.root = element
        self.stack.append(element)

    def end(self, _tag):
        self.stack.pop()

    def data(self, text):
        element = self.stack[-1]
        if len(element):
            last = element[-1]
            last.tail = (last.tail or '') + text
        else:
            element.text = (element.text or '') + text

    def start_doctype(self, name, system_id, _public_id, has_internal_subset):
        if has_internal_subset:
            raise RequestRefused('the DOCTYPE has an internal subset')
        self.doctype = (name, system_id or '')


def _refuse_declaration(*_arguments):
    raise RequestRefused('the document declares entities')


def _refuse_skipped_entity(name, _is_parameter_entity):
    # With a DTD that is never read, expat would skip an unknown entity silently.
    raise RequestRefused(f'the document refers to the undefined entity {name}')


def parse_request(body):
    """Parses the raw body of a request; raises RequestRefused with the reason."""
    if not isinstance(body, (bytes, bytearray)):
        raise TypeError('body must be bytes')
    try:
        bytes(body).decode('utf-8')
    except UnicodeDecodeError as error:
        raise RequestRefused(f'the body is not UTF-8 ({error.reason} at byte {error.start})')
    builder = _TreeBuilder()
    parser = expat.ParserCreate(encoding='UTF-8')
    parser.SetParamEntityParsing(expat.XML_PARAM_ENTITY_PARSING_NEVER)
    parser.StartElementHandler = builder.start
    parser.EndElementHandler = builder.end
    parser.CharacterDataHandler = builder.data
    parser.StartDoctypeDeclHandler = builder.start_doctype
    parser.EntityDeclHandler = _refuse_declaration
    parser.UnparsedEntityDeclHandler = _refuse_declaration
    parser.NotationDeclHandler = _refuse_declaration
    parser.ElementDeclHandler = _refuse_declaration
    parser.AttlistDeclHandler = _refuse_declaration
    parser.SkippedEntityHandler = _refuse_skipped_entity
    parser.ExternalEntityRefHandler = _refuse_declaration
    try:
        parser.Parse(bytes(body), True)
    except expat.ExpatError as error:
        raise RequestRefused(f'not well-formed XML: {expat.ErrorString(error.code)} '
                             f'at line {error.lineno}, column {error.offset}')
    if builder.root is None:
        raise RequestRefused('the document has no root element')
    if builder.doctype is None:
        raise RequestRefused('the document has no DOCTYPE')
    name, system_id = builder.doctype
    if name != builder.root.tag:
        raise RequestRefused(f'the DOCTYPE names {name}, the root element is {builder.root.tag}')
    if not system_id.endswith('/' + name + '.dtd'):
        raise RequestRefused(f'the DOCTYPE\'s DTD "{system_id}" is not {name}.dtd')
    return RequestDocument(builder.root, name, system_id)
