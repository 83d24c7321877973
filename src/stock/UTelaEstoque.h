// Small pieces the stock windows (entries, exits, transfers, dispensings,
// initial load, loans, court supplies, authorisations) share: the read-only
// edit beside a code that shows the name looked up, the search button, a
// button kept disabled while its action runs, dates as the "dd/MM/yyyy" texts
// of the edits, the caption and edit rows of a record, its navigation buttons,
// rows written by their code alone, the base components a movement window
// renames and lays out anew, keys that are not digits, errors told without
// the abort, the session's warehouses as a list of codes with the check that
// every stock save runs on them, and the save and the discarding of a
// document with its items.
#pragma once

#include "Abort.h"
#include "DataBinding.h"
#include "DataSet.h"
#include "Db.h"
#include "UBase_Mov.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>

#include <exception>
#include <initializer_list>

namespace TelaEstoque {

// A read-only edit that only shows; Tab passes it by.
inline QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The button beside a code that opens its search; it never takes the focus,
// so clicking it does not run the exit of the edit being typed in.
inline QToolButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& texto = QStringLiteral("..."))
{
    auto* b = botao<QToolButton>(parent, nome, texto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Keeps a button disabled while it lives.
struct TBotaoOcupado {
    QPushButton* b;
    explicit TBotaoOcupado(QPushButton* botao) : b(botao) { b->setEnabled(false); }
    ~TBotaoOcupado() { b->setEnabled(true); }
};

// A date as the edits show it; an empty text for no date.
inline QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The date typed in a masked date edit; an invalid date when it is empty or
// not a date.
inline QDate dataDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (TDateEdit::IsEmptyDate(t) || !TDateEdit::IsValidDate(t)) return QDate();
    return TDateEdit::TextToDate(t);
}

// The small buttons of a row whose text says nothing ("...", "+") are
// announced by what they do to the row's caption: "Pesquisar fornecedor".
inline void nomeiaBotoes(const QString& legenda, std::initializer_list<QWidget*> ws)
{
    QString falado = legenda;
    falado.remove(QLatin1Char('&'));
    falado = falado.simplified();
    while (falado.endsWith(QLatin1Char(':'))) falado.chop(1);
    // "Local Físico" -> "local físico"; "CID" stays.
    QStringList palavras = falado.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    const QString objeto = palavras.join(QLatin1Char(' '));
    for (QWidget* w : ws) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || !b->accessibleName().isEmpty()) continue;
        const QString t = b->text().trimmed();
        if (t == QLatin1String("...")) b->setAccessibleName(QStringLiteral("Pesquisar ") + objeto);
        else if (t == QLatin1String("+")) b->setAccessibleName(QStringLiteral("Incluir ") + objeto);
    }
}

// The rows of a record laid out as a column of captions and a column of an
// edit followed by what goes with it (buttons, the name looked up, more
// captions and edits).
class TLinhasEdicao {
public:
    explicit TLinhasEdicao(QWidget* janela) : m_janela(janela), m_grade(new QGridLayout) {}
    // The next row; returns its caption.
    QLabel* linha(const QString& texto, QWidget* edit, std::initializer_list<QWidget*> outros)
    {
        QLabel* rot = rotulo(texto, edit, m_janela);
        nomeiaBotoes(texto, outros);
        m_grade->addWidget(rot, m_linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        for (QWidget* w : outros) h->addWidget(w);
        m_grade->addLayout(h, m_linha++, 1);
        return rot;
    }
    // The rows, to be placed in the window's layout.
    QGridLayout* grade() const { return m_grade; }

private:
    QWidget* m_janela;
    QGridLayout* m_grade;
    int m_linha = 0;
};

// "|<", "<", ">", ">|" move through the records of ds, saving what is
// pending first.
inline void ligaNavegacao(QObject* janela, QPushButton* first, QPushButton* prior, QPushButton* next, QPushButton* last,
                          TClientDataSet* ds)
{
    const struct {
        QPushButton* botao;
        const char* letra;
    } botoes[] = {{first, "F"}, {prior, "P"}, {next, "N"}, {last, "L"}};
    for (const auto& b : botoes)
        QObject::connect(b.botao, &QPushButton::clicked, janela, [prior, next, ds, letra = QString::fromLatin1(b.letra)] {
            TFuncaoConfig::Navega(prior, next, ds, letra, true);
        });
}

// The rows of ds are updated and deleted by the field campo alone.
inline void gravaPelaChave(TClientDataSet* ds, const QString& campo)
{
    ds->BeforeUpdateRecord = [campo](TClientDataSet& d, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : d.Fields()) f->InKey = false;
        d.FieldByName(campo)->InKey = true;
    };
}

// A component of the movement base, known in this window by its own name.
template <class T>
T* renomeia(T* componente, const char* nome)
{
    componente->setObjectName(QLatin1String(nome));
    return componente;
}

inline TClientDataSet* renomeia(TClientDataSet* ds, const char* nome)
{
    ds->setObjectName(QLatin1String(nome));
    ds->Name = QLatin1String(nome);
    return ds;
}

// A movement window lays itself out in code: the base's layouts go, its name
// caption and edit are not used, and the code is captioned "Código:".
inline void refazTela(TfrmBase_Mov* janela)
{
    delete janela->layout();
    delete janela->gboxDetalhe->layout();
    janela->dbedtNome->hide();
    janela->lblNome->hide();
    janela->lblCodigo->setText(QStringLiteral("Código:"));
}

// The warehouses the session's user may use, as "1,2,3": the session's list
// with everything but digits and commas left out.
inline QString codigosAlmoxarifados()
{
    const QString lista = dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString();
    QString limpa;
    for (const QChar c : lista)
        if (c.isDigit() || c == QLatin1Char(',')) limpa += c;
    return limpa;
}

// True when the session's user may work with warehouse almo: the
// administrator (user 1) with every one, any other user with those of his
// list only. An empty code is no warehouse of his.
inline bool almoxarifadoDoUsuario(const QVariant& almo)
{
    if (TFuncaoGeral::UsuarioMaster()) return true;
    const QString codigo = almo.isValid() && !almo.isNull() ? almo.toString().trimmed() : QString();
    if (codigo.isEmpty()) return false;
    return codigosAlmoxarifados().split(QLatin1Char(','), Qt::SkipEmptyParts).contains(codigo);
}

// A bound field that only shows what its record holds: neither the keyboard
// nor an accessibility client writes into the record through it (the binding
// would make a plain read-only edit writable again on the next record).
inline void somenteExibe(QLineEdit* edit, bool somente = true)
{
    edit->setReadOnly(somente);
    if (TFieldDataLink* link = DataBinding::linkOf(edit)) link->ReadOnly = somente;
}

// An edit, bound to no field, that shows a value the window keeps: what the
// window puts here stays, anything else written into it (keys, an
// accessibility client) is undone at once.
inline void fixaTexto(QLineEdit* edit, const QString& texto)
{
    static const char* const propriedade = "morvexaTextoFixo";
    const bool ligado = edit->property(propriedade).isValid();
    edit->setProperty(propriedade, texto);
    edit->setReadOnly(true);
    edit->setText(texto);
    if (!ligado)
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& t) {
            const QString fixo = edit->property(propriedade).toString();
            if (t != fixo) edit->setText(fixo);
        });
}

// The text that refuses a warehouse of another user.
inline QString textoAlmoxarifadoRecusado(const QString& codigo)
{
    return QStringLiteral("O usuário não tem acesso ao almoxarifado ") + codigo + QStringLiteral(". Nada foi gravado.");
}

// The check every stock save runs before it writes: each warehouse the
// document names (empty ones are the window's own checks) must be one of the
// session user's. The first that is not is told and false answered, so
// nothing is written and what was typed stays on screen.
inline bool confereAlmoxarifados(const QVariantList& almoxarifados, QWidget* foco = nullptr)
{
    for (const QVariant& a : almoxarifados) {
        if (!a.isValid() || a.isNull() || a.toString().trimmed().isEmpty()) continue;
        if (almoxarifadoDoUsuario(a)) continue;
        TFuncaoGeral::Mensagem(textoAlmoxarifadoRecusado(a.toString().trimmed()), foco);
        return false;
    }
    return true;
}

// The values of campo in every row of ds, and in the record being edited.
inline QVariantList valoresDaColuna(TClientDataSet* ds, const QString& campo)
{
    QVariantList v;
    if (!ds || !ds->Active()) return v;
    const TField* f = ds->FindField(campo);
    if (!f) return v;
    for (int r = 0; r < ds->RecordCount(); ++r) v << ds->RowValue(r, f->Index());
    if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) v << f->Value();
    return v;
}

// A typed character other than a digit, for the edits that take numbers only.
inline bool naoDigito(const QString& texto) { return !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit(); }

// The text of a failure: the server's message for a database error.
inline QString textoDoErro(const std::exception& e)
{
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db ? db->message() : QString::fromUtf8(e.what());
}

// Tells an error the way every error is told, without the abort that telling
// it raises: the caller goes on and tidies up.
inline void avisaErro(const QString& titulo, const QString& texto)
{
    try {
        TFuncaoGeral::TrataErro(titulo, texto);
    } catch (const EAbort&) {
    }
}

// The save of "Gravar": true when the window's record or document was saved;
// a save stopped by an abort (the user was already told) is not.
inline bool salvaDocumento(TfrmCustomBase* janela)
{
    try {
        return janela->SalvaPendencias(false);
    } catch (const EAbort&) {
        return false;
    }
}

// What was typed in a document and its items is dropped.
inline void descartaDocumento(TClientDataSet* mestre, TClientDataSet* itens)
{
    if (TFuncaoGeral::EmEdicao(mestre)) mestre->Cancel();
    mestre->CancelUpdates();
    itens->CancelUpdates();
}

} // namespace TelaEstoque
