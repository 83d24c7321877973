/*
 * Keeps list edits to digits, commas, hyphens and, if asked, blanks, then checks the text's
 * grammar when it is read. Two gates share TFiltroLista::Aceita: an event filter that swallows
 * single keys, and a textEdited handler that cleans whatever else the user brings in. Neither
 * judges the order of characters, so ItemInvalido parses the items afterwards; Valida, Confere and
 * Exige build on its answer and differ in staying silent, showing a message or aborting.
 */
#include "UListaCodigos.h"

#include "Abort.h"
#include "UAcessibilidade.h"
#include "UFuncaoGeral.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

class TFiltroLista : public QObject {
public:
    TFiltroLista(QLineEdit* edit, bool espacos) : QObject(edit), m_espacos(espacos) {}

    // isDigit alone also accepts digits of other scripts, which the [0-9] pattern in ItemInvalido
    // would later refuse; the limit of 128 keeps the ASCII ones.
    static bool Aceita(QChar c, bool espacos)
    {
        return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(',') || c == QLatin1Char('-')
               || (espacos && c == QLatin1Char(' '));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        // Control keys (Backspace, moving, copy and paste) are no typed
        // characters; what a paste brings is filtered when it lands.
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint()) return false;
        Q_UNUSED(o);
        return !Aceita(t.at(0), m_espacos);
    }

private:
    bool m_espacos;
};

} // namespace

namespace ListaCodigos {

void Prepara(QLineEdit* edit, bool espacos)
{
    if (!edit) return;
    edit->setValidator(nullptr);
    // The filter is a child of the edit, so it lives as long as the edit and marks it as prepared.
    // A second call neither doubles the textEdited connection nor changes the first espacos.
    for (QObject* f : edit->children())
        if (dynamic_cast<TFiltroLista*>(f)) return;   // once
    edit->installEventFilter(new TFiltroLista(edit, espacos));
    FiltraColagem(edit, espacos);
}

QString Filtra(const QString& texto, bool espacos)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (TFiltroLista::Aceita(c, espacos)) r += c;
    return r;
}

const char* const kTextoLivre = "morvexaListaTextoLivre";

void LiberaTexto(QLineEdit* edit)
{
    if (edit) edit->setProperty(kTextoLivre, true);
}

void FiltraColagem(QLineEdit* edit, bool espacos)
{
    FiltraEdicao(edit, [espacos](const QString& t) { return Filtra(t, espacos); });
}

void FiltraEdicao(QLineEdit* edit, std::function<QString(const QString&)> filtro)
{
    if (!edit || !filtro) return;
    // textEdited comes from the user's hand only: a program's setText is not filtered here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, filtro](const QString& texto) {
        // Read at every edit, so LiberaTexto works whether it is called before or after the filter
        // is connected.
        if (edit->property(kTextoLivre).toBool()) return;
        const QString limpo = filtro(texto);
        if (limpo == texto) return;
        // Filtering the part left of the cursor gives its new place: in "1a,b2" with the cursor
        // after the comma, "1a," becomes "1," and the cursor goes from 3 to 2.
        const int cursor = int(filtro(texto.left(edit->cursorPosition())).size());
        // setText emits textChanged but not textEdited, so this handler does not call itself.
        edit->setText(limpo);
        edit->setCursorPosition(qMin(cursor, int(limpo.size())));
    });
}

QString ItemInvalido(const QString& lista)
{
    // At most 18 digits, so a code fits a signed 64-bit integer. "3-6" matches; "1--2" and "-5" do
    // not.
    static const QRegularExpression item(QStringLiteral("^\\s*[0-9]{1,18}\\s*(-\\s*[0-9]{1,18}\\s*)?$"));
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        if (parte.trimmed().isEmpty()) continue;   // a doubled or closing comma says nothing
        if (!item.match(parte).hasMatch()) return parte.trimmed();
    }
    return QString();
}

bool Valida(const QString& lista) { return ItemInvalido(lista).isEmpty(); }

QString NomeDoCampo(const QLineEdit* edit)
{
    if (!edit) return QString();
    if (const QWidget* janela = edit->window()) {
        for (const QLabel* l : janela->findChildren<QLabel*>())
            if (l->buddy() == edit && !l->text().trimmed().isEmpty()) return Acessibilidade::Falado(l->text());
    }
    if (!edit->accessibleName().trimmed().isEmpty()) return Acessibilidade::Falado(edit->accessibleName());
    // Last the component's name without its kind prefix ("edtUnidade": "Unidade").
    QString nome = edit->objectName();
    int i = 0;
    while (i < nome.size() && nome.at(i).isLower()) ++i;
    // A name that starts with a capital or is all lowercase has no prefix to cut and is kept
    // whole.
    return i > 0 && i < nome.size() ? nome.mid(i) : nome;
}

void Recusa(const QString& nomeCampo, const QString& item, QWidget* foco)
{
    TFuncaoGeral::Mensagem(QStringLiteral("Código inválido na lista: [") + item + QStringLiteral("] do campo \"") + nomeCampo
                               + QStringLiteral("\".\r\nInforme códigos numéricos separados por vírgula ou faixas como 3-6."),
                           foco);
}

bool Confere(const QLineEdit* edit, const QString& nomeCampo)
{
    if (!edit) return true;
    const QString ruim = ItemInvalido(edit->text());
    if (ruim.isEmpty()) return true;
    Recusa(nomeCampo.isEmpty() ? NomeDoCampo(edit) : nomeCampo, ruim, const_cast<QLineEdit*>(edit));
    return false;
}

void Exige(const QLineEdit* edit, const QString& nomeCampo)
{
    // Abort leaves by exception, so a caller gets past this only with an accepted list.
    if (!Confere(edit, nomeCampo)) Abort();
}

} // namespace ListaCodigos
