"""The order text of a disc order, handed back Base64-coded in lines as a mail body is."""
import base64
import time


def order_text(order, account, catalogue):
    declaration = order.declaration
    position = declaration['position']
    article = catalogue.article(position['art_id'])
    details = account.details if account else {}
    lines = ['[MAIN]', 'OTXTVERSION=4.0.37', 'CHARACTERSET=2', f'ORDERID={order.ord_id}',
             'DATETIME=' + time.strftime('%Y%m%d%H%M%S', time.gmtime()), '', '[CUSTOMER]',
             '(CUSTOMERA)']
    for key, name in (('SALUTAION', 'salutation'), ('FIRSTNAME', 'firstname'),
                      ('NAME', 'lastname'), ('STREET', 'street'), ('CITYPART', 'city_part'),
                      ('ZIP', 'zip'), ('CITY', 'city'), ('COUNTRY', 'country')):
        lines.append(f'{key}={details.get(name, "")}')
    lines.append(f'EMAIL={order.account}')
    lines += ['', '[PAYMENT]', f'METHOD={declaration["pay_method"]}', '', '[PHOTOPRODUCT]',
              '(ALBUM)', f'TYPE={position["type"]}', f'ARTICLE={position["art_id"]}',
              f'QTY={position["quantity"]}']
    for line in article.find('order_txt_lines').findall('line'):
        lines.append(line.text or '')
    for k, part in enumerate(declaration['parts'], start=1):
        lines += ['', f'FILE{k}={part["filename"]}', f'ALPAGE{k}={part["position_page"]}',
                  f'ALWIDTH{k}={part["width"] / 10:.1f}', f'ALPOS_X{k}={part["position_x"] / 10:.1f}',
                  f'ALPOS_Y{k}={part["position_y"] / 10:.1f}']
    return '\n'.join(lines) + '\n'


def order_text_base64(order, account, catalogue):
    coded = base64.b64encode(order_text(order, account, catalogue).encode('utf-8')).decode()
    return '\n'.join(coded[i:i + 76] for i in range(0, len(coded), 76))
