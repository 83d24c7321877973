/*
 * Supplies the parts that transport report windows assemble: filter rows, period edits, calendar
 * buttons, a landscape header, code texts and a row source that is never empty. Behaviour is
 * attached to plain Qt edits through event filter objects owned by the edit or the window, so
 * callers keep no reference to them. ListaDeCodigos marks an edit with two dynamic properties, and
 * ListasConferidas later finds the edits of a window by those marks; an edit that was never marked
 * is not checked. The remaining functions keep no state and can be called in any order.
 */
#include "URelTransporte.h"

#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UPickdate.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "ReportSource.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>
#include <QToolButton>

namespace RelTransporte {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// F2 and the exit of a filter edit.
class FiltroEventos : public QObject {
public:
    // The edit becomes the parent, so the filter is destroyed together with it.
    FiltroEventos(QLineEdit* edit, QToolButton* pesq, bool virgulas) : QObject(edit), m_pesq(pesq), m_virgulas(virgulas) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            m_pesq->click();
            return true;
        }
        // Commas are tidied only on a focus loss that SaidaReal accepts. The cast relies on this
        // filter being installed on a QLineEdit and nothing else. The event is still passed on,
        // since the edit must handle its own loss of focus.
        if (m_virgulas && event->type() == QEvent::FocusOut && SaidaReal(event))
            TFuncaoGeral::AjustaVirgulas(static_cast<QLineEdit*>(watched));
        return false;
    }

private:
    QToolButton* m_pesq;
    bool m_virgulas;
};

// Typed keys of a code list: digits, comma, hyphen and the editing keys. A
// pasted text goes in as it is, for the print to check.
class TeclasLista : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        // Shortcuts such as Ctrl+V go through untouched; blocking them here would disable copy and
        // paste in the edit.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString t = k->text();
        // Keys without printable text, such as the arrows, Backspace or Enter, are left to the
        // edit.
        if (t.isEmpty() || !t.at(0).isPrint()) return false;
        static const QRegularExpression permitido(QStringLiteral("^[0-9,\\-]+$"));
        // True swallows the key: "7" and "-" reach the edit, while "a" and a space do not.
        return !permitido.match(t).hasMatch();
    }
};

// Names of the dynamic properties written by ListaDeCodigos and read by ListasConferidas; both
// sides must use these constants, or the lists go unchecked.
const char* const kNomeLista = "morvexaNomeLista";
const char* const kCheckLista = "morvexaCheckLista";

// The exit of a period edit.
class PeriodoEventos : public QObject {
public:
    // One object serves both edits, so it belongs to the window rather than to either of them.
    PeriodoEventos(QLineEdit* inicial, QLineEdit* final_, QObject* dono) : QObject(dono), m_ini(inicial), m_fim(final_) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && SaidaReal(event))
            TFuncaoGeral::AjustaPeriodo(m_ini, m_fim, watched == m_ini ? 1 : 0);
        return false;
    }

private:
    QLineEdit* m_ini;
    QLineEdit* m_fim;
};

// Uses the code as a zero-based index into textos. Null, non-numeric and out-of-range codes all
// give outro: with three texts, "2" returns the last one, while 3, -1 and an empty string return
// outro.
QString DaTabela(const QVariant& codigo, std::initializer_list<const char*> textos, const QString& outro)
{
    bool ok = false;
    const int c = codigo.toString().trimmed().toInt(&ok);
    if (codigo.isNull() || !ok || c < 0 || c >= int(textos.size())) return outro;
    return S(textos.begin()[c]);
}

// Passes a source through and, if its very first next() fails, supplies a single row of nulls, so
// a report still has a row to print.
class LinhaVazia : public TReportSource {
public:
    explicit LinhaVazia(std::unique_ptr<TReportSource> fonte) : m_fonte(std::move(fonte)) {}
    // The source's own columns, counted once.
    int extra() const
    {
        // Kept after the first call because value() asks for it on every cell and the source may
        // have to build its name list each time.
        if (m_extra < 0) m_extra = int(m_fonte->fieldNames().size());
        return m_extra;
    }
    QStringList fieldNames() const override { return m_fonte->fieldNames() << QStringLiteral("VAZIO"); }
    bool next() override
    {
        // Counts from -1, so m_linha is 0 during the first call. Only a failure at 0 means an
        // empty source; a failure at 1 or later is the normal end. Once the null row has been
        // given, m_vazia ends the reading without asking the source again.
        ++m_linha;
        if (m_vazia) return false;
        if (m_fonte->next()) return true;
        if (m_linha > 0) return false;
        m_vazia = true;
        m_linha = -1;
        return (m_unica = true);
    }
    QVariant value(int column) const override
    {
        if (column == extra()) return m_unica ? 1 : 0;
        // On the null row the source has no current row, so it must not be asked for a value.
        return m_unica ? QVariant() : m_fonte->value(column);
    }

private:
    std::unique_ptr<TReportSource> m_fonte;
    int m_linha = -1;
    bool m_vazia = false;
    bool m_unica = false;
    mutable int m_extra = -1;
};

// "Tipo Local" -> "tipo local"; "CID" stays.
QString Objeto(const QString& falado)
{
    QStringList palavras = falado.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A word keeps its capitals only if it has more than one character and is entirely upper case;
    // a lone "A" becomes "a".
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    return palavras.join(QLatin1Char(' '));
}

} // namespace

std::unique_ptr<TReportSource> OuLinhaVazia(std::unique_ptr<TReportSource> fonte)
{
    // The wrapper takes over the source and does not rewind it. Wrap it before its first next(): a
    // source whose only row has already been read would count as empty.
    return std::make_unique<LinhaVazia>(std::move(fonte));
}

Filtro CriaFiltro(QWidget* dono, const char* nomeCk, const QString& titulo, const char* nomeEdt, const char* nomePesq,
                  const QString& dica, bool ajustaVirgulas)
{
    Filtro f;
    f.ck = botao<QCheckBox>(dono, nomeCk, titulo);
    f.edt = componente<QLineEdit>(dono, nomeEdt);
    QString nome = titulo;
    // The removals change nome itself, so the accessible names below also get the cleaned text:
    // "&Veículo:" becomes "Veículo".
    ListaDeCodigos(f.edt, f.ck, nome.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    f.pesq = botao<QToolButton>(dono, nomePesq, QStringLiteral("..."));
    f.pesq->setFocusPolicy(Qt::NoFocus);
    f.edt->setAccessibleName(nome.trimmed() + QStringLiteral(" (códigos)"));
    f.pesq->setAccessibleName(QStringLiteral("Pesquisar ") + Objeto(nome.trimmed()));
    if (!dica.isEmpty()) f.pesq->setToolTip(dica);
    // Qt runs the filter installed last first, so F2 is handled here before the key filter from
    // ListaDeCodigos sees it.
    f.edt->installEventFilter(new FiltroEventos(f.edt, f.pesq, ajustaVirgulas));
    // Sets the starting state by hand, because toggled fires only when the box changes.
    TFuncaoGeral::HabilitaEdit(f.ck, f.edt);
    QObject::connect(f.ck, &QCheckBox::toggled, f.edt, [ck = f.ck, edt = f.edt] { TFuncaoGeral::HabilitaEdit(ck, edt); });
    return f;
}

void ListaDeCodigos(QLineEdit* edt, QCheckBox* ck, const QString& nome)
{
    edt->installEventFilter(new TeclasLista(edt));
    // A paste keeps what typing would: digits, "," and "-".
    ListaCodigos::FiltraEdicao(edt, [](const QString& t) { return ListaCodigos::Filtra(t); });
    // Announced as the list its check box turns on.
    if (edt->accessibleName().isEmpty()) edt->setAccessibleName(nome.trimmed() + QStringLiteral(" (códigos)"));
    edt->setProperty(kNomeLista, nome);
    // A null ck is accepted: the list then has no box to switch it off and is checked every time.
    edt->setProperty(kCheckLista, QVariant::fromValue(static_cast<QObject*>(ck)));
}

bool ListasConferidas(QWidget* janela)
{
    if (!janela) return true;
    static const QRegularExpression codigo(QStringLiteral("^[0-9]+(\\s*-\\s*[0-9]+)?$"));
    for (QLineEdit* edt : janela->findChildren<QLineEdit*>()) {
        const QVariant nome = edt->property(kNomeLista);
        if (!nome.isValid()) continue;
        const auto* ck = qobject_cast<QCheckBox*>(edt->property(kCheckLista).value<QObject*>());
        if (ck && !ck->isChecked()) continue;
        // Empty items and brackets are tolerated, so "3-6, (12),," passes as 3-6 and 12, while
        // "3-" and "1-2-3" are refused. The first bad item ends the check, so the user sees one
        // message at a time.
        for (QString item : edt->text().split(QLatin1Char(','))) {
            item = item.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
            if (item.isEmpty() || codigo.match(item).hasMatch()) continue;
            TFuncaoGeral::Mensagem(S("Código inválido na lista: [") + item + S("].\r\nO filtro \"") + nome.toString()
                                       + S("\" aceita apenas códigos numéricos separados por vírgula ou faixas como 3-6."),
                                   edt);
            return false;
        }
    }
    return true;
}

void PoeFiltro(QGridLayout* grade, int linha, const Filtro& f)
{
    grade->addWidget(f.ck, linha, 0);
    grade->addWidget(f.edt, linha, 1);
    grade->addWidget(f.pesq, linha, 2);
}

void CriaPeriodo(QWidget* dono, QLineEdit*& inicial, QLineEdit*& final_)
{
    inicial = componente<QLineEdit>(dono, "mk_data_inicial");
    final_ = componente<QLineEdit>(dono, "mk_data_final");
    auto* eventos = new PeriodoEventos(inicial, final_, dono);
    for (QLineEdit* e : {inicial, final_}) {
        // The mask accepts digits only and keeps the slashes in place, so an edit left blank
        // returns "//" from text() and not an empty string.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        e->installEventFilter(eventos);
    }
}

QToolButton* BotaoCalendario(QWidget* dono, const char* nome, QLineEdit* data, QWidget* proximo)
{
    auto* b = botao<QToolButton>(dono, nome, QStringLiteral("..."));
    b->setToolTip(S("Pesquisa Calendário"));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, dono, [dono, data, proximo] {
        // Focus goes to the date edit first, so that moving on to proximo makes the edit lose
        // focus after the new date is in, which is what triggers the period check on edits from
        // CriaPeriodo. Cancelling keeps the old text but still moves on; with a null proximo the
        // focus stays in the edit.
        data->setFocus();
        TFrmPickDate picker(dono);
        picker.setWindowTitle(QStringLiteral("Selecione uma data"));
        if (picker.exec() == QDialog::Accepted) data->setText(picker.GetData().toString(QStringLiteral("dd/MM/yyyy")));
        if (proximo) proximo->setFocus();
    });
    return b;
}

void Paisagem(TfrmCustomRel& rel)
{
    rel.qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    // Must be read after the orientation is set, as the width depends on it. With a width of 277
    // the date, page and total items would start at 237.
    const qreal largura = rel.qrpPrincipal.Page.contentWidth();
    rel.qrsData->X = rel.expPagina->X = largura - 40;
    rel.qrlTituloRel->W = largura;
    rel.QRExprTotal->X = largura - 40;
}

QString Motivo(const QVariant& codigo)
{
    // The position in the list is the stored code, so new texts go at the end; one inserted in the
    // middle would relabel existing records. The same holds for the three tables below.
    return DaTabela(codigo, {"CONSULTA", "EXAMES", "INTERNAÇÃO", "ACOMPANHANTE", "VISITA", "OUTROS"}, QString());
}

QString Categoria(const QVariant& codigo)
{
    return DaTabela(codigo, {"A", "B", "C", "D", "E", "AB", "AC", "AD", "AE"}, S("Não Informado"));
}

QString OrigemDespesa(const QVariant& codigo)
{
    return DaTabela(codigo, {"ABASTECIMENTO", "PNEU", "TROCA DE ÓLEO", "OUTROS"}, S("Não Informado"));
}

QString TipoDespesa(const QVariant& codigo) { return DaTabela(codigo, {"PEÇA", "SERVIÇO", "OUTROS"}, S("Não Informado")); }

QString Hora(const QVariant& valor)
{
    if (valor.isNull()) return QString();
    const QTime t = valor.toTime();
    if (t.isValid()) return t.toString(QStringLiteral("hh:mm"));
    // Text that cannot be read as a time is shown as it stands, cut to five characters.
    return valor.toString().left(5);
}

} // namespace RelTransporte
