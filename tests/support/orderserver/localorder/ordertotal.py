"""The total a declaration asks the customer to pay, worked out from what it declares as the wizard
shows it: the copies at the declared unit price, the declared processing price, less the coupon it
names (the coupon rules read once more here, in whole hundredths)."""


def _number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return 0.0


def _base_price(article, input_source, delivery_type):
    """The article's undiscounted unit price for the order source, in hundredths."""
    for price in article.find('base_prices').findall('price'):
        if price.get('input_source') == input_source and price.get('delivery_type') == delivery_type:
            return _number(price.get('price'))
    return 0.0


def _coupon_value(coupon, quantity, names_article):
    """The coupon's face value and its free copies for this quantity: a value in hundredths or a
    percentage, by its kind and whether one of its conditions names the album's article."""
    kind, conditions = coupon['type'], coupon.get('conditions')
    price = _number(coupon.get('price'))
    minimum = coupon.get('minimum_quantity')
    below_minimum = minimum is not None and int(minimum) > quantity
    if kind == 'value':
        if conditions is None or names_article:
            return (0.0 if below_minimum else price), 0
        return price, 0
    if kind == 'percent':
        return (price if conditions is None or names_article else 0.0), 0
    if kind == 'quantity' and names_article and minimum is not None and not below_minimum:
        return 0.0, int(_number(coupon.get('free_quantity')))
    return 0.0, 0


def coupon_discount(coupon, quantity, unit_price, transfer_price):
    """The coupon's discount in hundredths: a percentage of, or a value up to, the part of the
    order its conditions name (the articles, the processing, or the whole order before
    discounts); or the free copies at the unit price."""
    conditions = coupon.get('conditions')
    names_article, names_transfer = conditions == 'articles', conditions == 'transfers'
    value, free = _coupon_value(coupon, quantity, names_article)
    value = abs(value)
    article_total = quantity * unit_price
    if value > 0:
        base = article_total if names_article else \
            transfer_price if names_transfer else article_total + transfer_price
        if coupon['type'] == 'percent':
            return base * value / 100
        return min(value, base) if coupon['type'] == 'value' else value
    if free >= 1:
        return free * unit_price
    return 0.0


def declared_total(declaration, catalogue):
    """The amount the payment page asks, in whole hundredths (never below 0)."""
    position = declaration['position']
    quantity = position['quantity']
    transfer = declaration['transfer']['price'] if declaration['transfer'] else 0
    total = quantity * position['price'] + transfer
    if declaration['coupon']:
        coupon = catalogue.coupons[declaration['coupon']['code']]
        article = catalogue.article(position['art_id'])
        unit_price = _base_price(article, declaration['input_source'],
                                 declaration['delivery_type'])
        total -= coupon_discount(coupon, quantity, unit_price, transfer)
    return max(0, int(round(total)))
