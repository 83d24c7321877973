#include "UVigilancia.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Vigilancia {

void SoDigitos(QLineEdit* edit, int maxDigitos)
{
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigitos)), edit));
}

void SoDecimal(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d.]{0,20}(,\\d{0,2})?")), edit));
}

} // namespace Vigilancia
