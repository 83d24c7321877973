/*
 * Edits the visits in VSALVARA along with the irregularities charged at each one (VSCOBR) and the
 * revenue entry of its fee (COBVIGIL). AposMover brings the window in line with the current visit:
 * charges, names, time and total. Charges added or removed stay in cdsCobranca until the save.
 * SalvaPendencias validates and posts, then Aplica either deletes or calls grava, which writes the
 * three tables. For a deletion ConfirmaExclusao must run before Aplica, because it sets the flag
 * and the code that Aplica works from.
 */
#include "Vigil7.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVisita2);

namespace {
const QString kChave = QStringLiteral("CODIGO");
// Goes through dmConexao on each call, so that pointer must be set by then; FormShow tests it
// before its own use.
DbConnection& conexao() { return dmConexao->SQLConexao; }
// The revenue entry of a visit is known by the start of its description.
QString inicioDescricao(qint64 visita) { return QStringLiteral("Visita Nro %1 - ").arg(visita); }
} // namespace

TfrmVisita2::TfrmVisita2(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsVisita"), QStringLiteral("CODIGO"), QStringLiteral("ESTAB"))
{
    setObjectName(QStringLiteral("frmVisita2"));
    setWindowTitle(QStringLiteral("Cadastro de Visitas"));
    cdsVisita = cdsCadastro;
    cdsVisita->CommandText = QStringLiteral("Select * from VsAlvara order by codigo");
    cdsCobranca = new TClientDataSet(this, QStringLiteral("cdsCobranca"));
    // The irregularity's name comes from a join, so the table to update and its key are stated
    // separately below. A charge is identified by visit plus irregularity, which means one visit
    // can hold a given irregularity only once.
    cdsCobranca->CommandText = QStringLiteral("Select c.vsalvara, c.vsirreg, v.nome, c.valor, c.dtpgto, c.exc from vscobr c "
                                              "inner join vsirreg v on  v.cod = c.vsirreg where c.VsAlvara = ?");
    cdsCobranca->UpdateTableName = QStringLiteral("VSCOBR");
    cdsCobranca->SetKeyFields({QStringLiteral("VSALVARA"), QStringLiteral("VSIRREG")});

    // The inherited name box serves here as the box for the establishment's code, which is why the
    // base constructor is given ESTAB as its name field.
    dbedtEstab = dbedtNome;
    dbedtEstab->setObjectName(QStringLiteral("dbedtEstab"));
    dbedtEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtEstab, 9);
    lblNome->setText(QStringLiteral("Estabelecimento:"));
    btnGravar->setText(QStringLiteral("Gravar"));
    spbtnPesqEstab = Vigilancia::BotaoPesquisa(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = Vigilancia::BotaoPesquisa(this, "spbtnCriaEstab", QStringLiteral("+"));
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    dbedtTipo = componente<QLineEdit>(this, "dbedtTipo");
    dbedtTipo->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtTipo, 9);
    spbtnPesqTipo = Vigilancia::BotaoPesquisa(this, "spbtnPesqTipo", QStringLiteral("..."));
    spbtnCriaTipo = Vigilancia::BotaoPesquisa(this, "spbtnCriaTipo", QStringLiteral("+"));
    edtNomeTipo = componente<QLineEdit>(this, "edtNomeTipo");
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    edtHora = componente<QLineEdit>(this, "edtHora");
    edtHora->setInputMask(QStringLiteral("99:99;_"));
    edtHora->setMaximumWidth(60);
    dbedtCodFatu = componente<QLineEdit>(this, "dbedtCodFatu");
    dbedtTxMulta = componente<QLineEdit>(this, "dbedtTxMulta");
    Vigilancia::SoDecimal(dbedtTxMulta);
    dbedtDoc = componente<QLineEdit>(this, "dbedtDoc");
    for (QLineEdit* e : {dbedtCodFatu, dbedtTxMulta, dbedtDoc}) e->setMaximumWidth(120);
    dbmemObs = componente<QPlainTextEdit>(this, "dbmemObs");
    dbmemObs->setTabChangesFocus(true);
    dbmemObs->setMaximumHeight(70);
    auto* grpIrreg = new QGroupBox(QStringLiteral(" Irregularidades "), this);
    edtCodIrreg = componente<QLineEdit>(grpIrreg, "edtCodIrreg");
    edtCodIrreg->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtCodIrreg, 9);
    spbtnPesqIrreg = Vigilancia::BotaoPesquisa(grpIrreg, "spbtnPesqIrreg", QStringLiteral("..."));
    spbtnCriaIrreg = Vigilancia::BotaoPesquisa(grpIrreg, "spbtnCriaIrreg", QStringLiteral("+"));
    edtNomeIrreg = componente<QLineEdit>(grpIrreg, "edtNomeIrreg");
    btnMaisItem = botao<QPushButton>(grpIrreg, "btnMaisItem", QStringLiteral("Item"));
    btnMaisItem->setAccessibleName(QStringLiteral("Item +"));
    btnMenosItem = botao<QPushButton>(grpIrreg, "btnMenosItem", QStringLiteral("Item"));
    btnMenosItem->setAccessibleName(QStringLiteral("Item -"));
    dbgrdCobranca = componente<QTableView>(grpIrreg, "dbgrdCobranca");
    dbgrdCobranca->setAccessibleName(grpIrreg->title().trimmed());
    dbgrdCobranca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdCobranca->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdCobranca->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdCobranca->horizontalHeader()->setStretchLastSection(true);
    edtTotal = componente<QLineEdit>(this, "edtTotal");
    // These boxes only show looked-up names and the total. Without a focus policy they are skipped
    // by Tab and by mouse clicks.
    for (QLineEdit* e : {edtNomeEstab, edtNomeTipo, edtNomeIrreg, edtTotal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    // The inherited label and box leave the grid so they can be placed again further down, this
    // time in a row shared with the search button, the create button and the name.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtNome);
    int l = 1;
    // Adds one row to the grid: the label in column 0, the widgets side by side in column 1. The
    // row counter l advances only with the second insertion, so both halves land on the same row.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        gradeCampos->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        gradeCampos->addLayout(h, l++, 1);
    };
    gradeCampos->addWidget(lblNome, l, 0);
    {
        auto* h = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) h->addWidget(w);
        gradeCampos->addLayout(h, l++, 1);
    }
    linha(QStringLiteral("Tipo:"), dbedtTipo, {spbtnPesqTipo, spbtnCriaTipo, edtNomeTipo});
    linha(QStringLiteral("Data:"), dbedtData, {rotulo(QStringLiteral("Hora:"), edtHora, this), edtHora});
    linha(QStringLiteral("Cod.Faturamento:"), dbedtCodFatu,
          {rotulo(QStringLiteral("Taxa/Multa:"), dbedtTxMulta, this), dbedtTxMulta, rotulo(QStringLiteral("Documento:"), dbedtDoc, this),
           dbedtDoc});
    gradeCampos->addWidget(rotulo(QStringLiteral("Observações:"), dbmemObs, this), l, 0);
    gradeCampos->addWidget(dbmemObs, l++, 1);
    auto* gi = new QGridLayout(grpIrreg);
    auto* hi = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodIrreg, spbtnPesqIrreg, spbtnCriaIrreg, edtNomeIrreg, btnMaisItem, btnMenosItem})
        hi->addWidget(w);
    gi->addLayout(hi, 0, 0);
    gi->addWidget(dbgrdCobranca, 1, 0);
    // The cast is unchecked and relies on the base window having a QVBoxLayout as its main layout.
    // The charges go in at position 1, and the total at position 2 directly beneath them.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertWidget(1, grpIrreg);
    auto* ht = new QHBoxLayout;
    ht->addStretch();
    ht->addWidget(rotulo(QStringLiteral("Total:"), edtTotal, this));
    ht->addWidget(edtTotal);
    principal->insertLayout(2, ht);
    QWidget* ordem[] = {dbedtEstab, dbedtTipo, dbedtData, edtHora, dbedtCodFatu, dbedtTxMulta, dbedtDoc, dbmemObs, edtCodIrreg,
                        btnMaisItem, btnMenosItem, dbgrdCobranca, btnGravar};
    // Each call links one neighbouring pair, first dbedtEstab to dbedtTipo, so the array above is
    // the tab sequence and a new input belongs in it at its place.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    DataBinding::bindEdit(dbedtTipo, cdsVisita, QStringLiteral("TIPO"));
    DataBinding::bindEdit(dbedtData, cdsVisita, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtCodFatu, cdsVisita, QStringLiteral("CODFATU"));
    DataBinding::bindEdit(dbedtTxMulta, cdsVisita, QStringLiteral("TXMULTA"));
    DataBinding::bindEdit(dbedtDoc, cdsVisita, QStringLiteral("DOC"));
    DataBinding::bindMemo(dbmemObs, cdsVisita, QStringLiteral("OBS"));
    // The time box is not bound to the dataset, so this handler stores what is typed. It listens
    // to textEdited, which setText does not emit, so AposMover can fill the box without putting
    // the visit into edit state. Text that is not a valid time stores null: 14:30 is kept, 25:00
    // or a half-typed time is not.
    connect(edtHora, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (SomenteLeitura || !cdsVisita->Active()) return;
        if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
        const QTime h = QTime::fromString(t, QStringLiteral("HH:mm"));
        cdsVisita->SetValue(QStringLiteral("HORA"), h.isValid() ? QVariant(h) : QVariant());
    });
    m_modelo = new TDataSetModel(cdsCobranca, dbgrdCobranca);
    m_modelo->SetColumns({QStringLiteral("VSIRREG"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                         {QStringLiteral("Cód"), QStringLiteral("Nome"), QStringLiteral("Valor")});
    dbgrdCobranca->setModel(m_modelo);
    // eventFilter compares against exactly these four boxes; another box handled there must be
    // added here too.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, dbedtTipo, edtCodIrreg, dbedtTxMulta}) w->installEventFilter(this);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmVisita2::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmVisita2::spbtnPesqTipoClick);
    connect(spbtnCriaTipo, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmTipoVisita"), 0, 0, 0); });
    connect(spbtnPesqIrreg, &QToolButton::clicked, this, &TfrmVisita2::spbtnPesqIrregClick);
    connect(spbtnCriaIrreg, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmIrregularidade"), 0, 0, 0); });
    connect(btnMaisItem, &QPushButton::clicked, this, &TfrmVisita2::btnMaisItemClick);
    connect(btnMenosItem, &QPushButton::clicked, this, &TfrmVisita2::btnMenosItemClick);
}

// Handles two things for the code boxes: keys that trigger the search and create buttons, and the
// lookup when focus leaves. A key used by a button is consumed by returning true. Focus-out events
// are still passed on to the base class after the lookup has run. The fee box takes part only in
// the second, to refresh the total.
bool TfrmVisita2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == dbedtEstab && Vigilancia::TeclaBotoes(k, spbtnPesqEstab, spbtnCriaEstab)) return true;
        if (watched == dbedtTipo && Vigilancia::TeclaBotoes(k, spbtnPesqTipo, spbtnCriaTipo)) return true;
        if (watched == edtCodIrreg && Vigilancia::TeclaBotoes(k, spbtnPesqIrreg, spbtnCriaIrreg)) return true;
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtEstab) dbedtEstabExit();
        else if (watched == dbedtTipo) dbedtTipoExit();
        else if (watched == edtCodIrreg) edtCodIrregExit();
        else if (watched == dbedtTxMulta) Totaliza();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmVisita2::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    // Removes charges marked with exc = 2 before the base class shows the window. The cleanup is
    // optional: a database error is swallowed and the window opens regardless.
    if (dmConexao) {
        try {
            conexao().execute(QStringLiteral("delete from vscobr where exc = 2"));
        } catch (const DbError&) {
        }
    }
    TfrmCadEndereco::FormShow(Sender);
    // Read-only use hides the save and delete buttons altogether instead of greying them out.
    for (QPushButton* b : {btnGravar, btnExcluir}) b->setVisible(!SomenteLeitura);
}

void TfrmVisita2::IniciaRegistro()
{
    if (!cdsVisita->Active()) return;
    cdsVisita->Append();
    // The highest code plus one, or 1 while the table is empty. Another workstation can be given
    // the same number before this visit is stored, and grava resolves that at save time.
    cdsVisita->SetValue(kChave, conexao().selectValue(QStringLiteral("select coalesce(max(codigo), 0) + 1 from VsAlvara")).toLongLong());
    // The session's date takes precedence; the computer's own date is used only when the session
    // has none.
    cdsVisita->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    // No control in this window is bound to these columns, so a new visit gets its zeros here
    // instead of nulls.
    for (const char* f : {"ARMI", "SEMP", "IRD", "MI", "IC"}) cdsVisita->SetValue(QLatin1String(f), 0);
    // Has to follow the assignment of the code, because the charges are opened by it.
    AposMover();
    FocaControle(dbedtEstab);
}

void TfrmVisita2::NovoParaEstabelecimento(qint64 estab)
{
    if (SomenteLeitura || !cdsVisita->Active()) return;
    // A visit already being inserted is reused, so calling this during an insert does not start a
    // second record.
    if (cdsVisita->State() != TDataSetState::dsInsert) IniciaRegistro();
    cdsVisita->SetValue(QStringLiteral("ESTAB"), estab);
    // Reads the code from the edit box, so the field must be set first. It also refuses an
    // establishment whose activities have ended.
    dbedtEstabExit();
}

void TfrmVisita2::abreCobrancas()
{
    const QString texto = cdsVisita->Active() && !cdsVisita->IsEmpty() ? cdsVisita->FieldByName(kChave)->AsString() : QString();
    // With no current visit the query runs with -1, a code the numbering never gives since it
    // starts at 1, so the grid comes up empty.
    const qint64 codigo = texto.isEmpty() ? qint64(-1) : texto.toLongLong();
    // Unsaved charges of the visit already loaded are kept: reopening the query would throw them
    // away. For a different visit, pending charges are dropped and the new list is read.
    if (cdsCobranca->Active() && cdsCobranca->ChangeCount() > 0 && codigo == m_codigoCobrancas) return;
    if (cdsCobranca->Active()) cdsCobranca->CancelUpdates();
    cdsCobranca->Close();
    cdsCobranca->SetParams({codigo});
    cdsCobranca->Open();
    m_codigoCobrancas = codigo;
}

void TfrmVisita2::AposMover()
{
    abreCobrancas();
    // Looks the name up directly instead of calling dbedtEstabExit, which would show a warning and
    // blank the field when the user merely browses to an old visit of an establishment that has
    // since closed.
    edtNomeEstab->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nfantasia from estab where cod = ?"), dbedtEstab->text()));
    dbedtTipoExit();
    // The time box is filled by hand because it has no binding; a null time shows as blank.
    const QVariant h = cdsVisita->Active() && !cdsVisita->IsEmpty() ? cdsVisita->FieldByName(QStringLiteral("HORA"))->Value() : QVariant();
    edtHora->setText(h.isNull() ? QString() : h.toTime().toString(QStringLiteral("HH:mm")));
    edtCodIrreg->clear();
    edtNomeIrreg->clear();
    // Adding stays disabled until edtCodIrregExit has found a name for a typed or chosen code.
    btnMaisItem->setEnabled(false);
    Totaliza();
}

void TfrmVisita2::Totaliza()
{
    // Sums all charges in memory, saved or not, then adds the visit's fee. Charges of 1000 and
    // 200.5 with a fee of 34 show as 1.234,50.
    double total = 0;
    if (cdsCobranca->Active()) {
        const int v = cdsCobranca->FieldByName(QStringLiteral("VALOR"))->Index();
        for (int i = 0; i < cdsCobranca->RecordCount(); ++i) total += cdsCobranca->RowValue(i, v).toDouble();
    }
    if (cdsVisita->Active() && !cdsVisita->IsEmpty()) total += cdsVisita->FieldByName(QStringLiteral("TXMULTA"))->AsFloat();
    edtTotal->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2));
    // The remove button depends on whether charges exist, so every method that changes the list
    // ends by calling Totaliza.
    btnMenosItem->setEnabled(cdsCobranca->Active() && !cdsCobranca->IsEmpty());
}

// An establishment whose activities ended gets no visit.
void TfrmVisita2::dbedtEstabExit()
{
    // Cleared before the checks so that each early return leaves the name blank. SalvaPendencias
    // relies on this: a blank name after the call means the establishment is not acceptable.
    edtNomeEstab->clear();
    const QString codigo = dbedtEstab->text().trimmed();
    if (codigo.isEmpty()) return;
    const auto r = conexao().select(QStringLiteral("select nfantasia, dtfim from estab where cod = ?"), {codigo.toLongLong()});
    if (r.isEmpty()) return;
    if (!r.first().value(1).isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento desativado. Verifique a Data de Fim das Atividades. [")
                               + r.first().value(0).toString() + QLatin1Char(']'));
        // The code is removed from the record too, so an establishment that has ended cannot
        // remain in the visit by way of the bound box.
        if (cdsVisita->Active() && !SomenteLeitura) {
            if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
            cdsVisita->SetValue(QStringLiteral("ESTAB"), QVariant());
        }
        FocaControle(dbedtEstab);
        return;
    }
    edtNomeEstab->setText(r.first().value(0).toString());
}

void TfrmVisita2::dbedtTipoExit()
{
    edtNomeTipo->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select descricao from tpvisita where codigo = ?"), dbedtTipo->text()));
}

void TfrmVisita2::edtCodIrregExit()
{
    edtNomeIrreg->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome from vsirreg where cod = ?"), edtCodIrreg->text()));
    // A name found in the catalogue is the condition for adding; btnMaisItemClick tests the same
    // box again.
    btnMaisItem->setEnabled(!edtNomeIrreg->text().isEmpty());
}

// Charged at the catalogue's value read now.
void TfrmVisita2::btnMaisItemClick()
{
    if (SomenteLeitura || !cdsVisita->Active() || edtNomeIrreg->text().isEmpty()) return;
    const qint64 irreg = edtCodIrreg->text().trimmed().toLongLong();
    const int col = cdsCobranca->FieldByName(QStringLiteral("VSIRREG"))->Index();
    // Looks for a duplicate among the rows in memory, which include charges not yet saved. The
    // pair of visit and irregularity is the key, so a second row would clash with the first.
    for (int i = 0; i < cdsCobranca->RecordCount(); ++i)
        if (cdsCobranca->RowValue(i, col).toLongLong() == irreg) {
            TFuncaoGeral::Mensagem(QStringLiteral("Irregularidade já inserida"), edtCodIrreg);
            return;
        }
    const auto r = conexao().select(QStringLiteral("select valor, nome from vsirreg where cod = ?"), {irreg});
    if (r.isEmpty()) return;
    cdsCobranca->CheckBrowseMode();
    cdsCobranca->Append();
    // The charge takes the visit's code as it stands now. If grava has to renumber a new visit, it
    // rewrites this column in the added rows.
    cdsCobranca->SetValue(QStringLiteral("VSALVARA"), cdsVisita->FieldByName(kChave)->AsLargeInt());
    cdsCobranca->SetValue(QStringLiteral("VSIRREG"), irreg);
    cdsCobranca->SetValue(QStringLiteral("NOME"), r.first().value(1));
    cdsCobranca->SetValue(QStringLiteral("VALOR"), r.first().value(0));
    cdsCobranca->SetValue(QStringLiteral("EXC"), 0);
    cdsCobranca->Post();
    // Puts the visit into edit state as well, so that adding a charge counts as changing the
    // visit.
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    edtCodIrreg->clear();
    edtNomeIrreg->clear();
    btnMaisItem->setEnabled(false);
    Totaliza();
}

// A paid charge stays; an unpaid stored one is deleted with the visit's save.
void TfrmVisita2::btnMenosItemClick()
{
    if (SomenteLeitura || !cdsCobranca->Active() || cdsCobranca->IsEmpty()) return;
    const QModelIndex atual = dbgrdCobranca->currentIndex();
    // Grid rows count from 0 and records from 1, so row 0 is record 1. With no selected cell the
    // dataset's current record is used.
    if (atual.isValid()) cdsCobranca->SetRecNo(atual.row() + 1);
    if (!cdsCobranca->FieldByName(QStringLiteral("DTPGTO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Irregularidade já paga, impossivel excluir"));
        return;
    }
    cdsCobranca->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    Totaliza();
}

// Returns true when nothing is left to save, whether because there were no changes, the user
// discarded them or the save succeeded. Returns false when a check or the save fails, leaving the
// visit for correction.
bool TfrmVisita2::SalvaPendencias(bool Pergunta)
{
    if (!cdsVisita->Active()) return true;
    if (SomenteLeitura) {
        cdsVisita->Cancel();
        return true;
    }
    // Charges live in their own dataset, so their changes are counted separately; looking at the
    // visit alone would miss them.
    if (!TFuncaoGeral::EmEdicao(cdsVisita) && cdsCobranca->ChangeCount() == 0) return true;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsVisita, QStringLiteral("ESTAB"), metaObject()->className(), SomenteLeitura)
        && cdsCobranca->ChangeCount() == 0)
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering no drops the open edit, then the visit's pending changes, then those of the
        // charges, so neither dataset carries anything into a later save.
        cdsVisita->Cancel();
        cdsVisita->CancelUpdates();
        cdsCobranca->CancelUpdates();
        return true;
    }
    // Both lookups are repeated here because a save can be asked for while a code box still has
    // the focus, before its exit handler has run. The name boxes then tell whether the codes are
    // valid.
    dbedtEstabExit();
    if (edtNomeEstab->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento inválido"), dbedtEstab);
        return false;
    }
    dbedtTipoExit();
    if (edtNomeTipo->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de visita inválido"), dbedtTipo);
        return false;
    }
    // When only charges have changed, the visit may still be in browse state, and the Post below
    // needs it in edit state.
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    if (cdsVisita->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    cdsVisita->Post();
    return Aplica();
}

// The visit, its charges and its revenue entry in one transaction. A new
// visit whose code another workstation took meanwhile takes the next one,
// its charges following it; the fee is booked once (the visit's entry is
// replaced at every save, none when there is no fee).
bool TfrmVisita2::grava()
{
    qint64 primeira = -1;
    // Each pass is a complete attempt with its own transaction, repeated only after a code clash.
    // The bound of ten keeps steady competition for codes from looping forever.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        const qint64 codigo = cdsVisita->FieldByName(kChave)->AsLargeInt();
        if (primeira < 0) primeira = codigo;
        const bool novo = cdsVisita->UpdateStatus() == TUpdateStatus::usInserted;
        TPendingApply pendente;
        try {
            auto tr = conexao().startTransaction();
            // Visit and charges go through the same transaction as the revenue entry, so an error
            // in any of them reaches the catch block before the commit.
            pendente.Apply(*tr, {cdsVisita, cdsCobranca});
            // The prefix ends in a space, a dash and a space, so visit 1 does not match the entry
            // of visit 12: "Visita Nro 1 - " is no beginning of "Visita Nro 12 - ".
            tr->execute(QStringLiteral("delete from cobvigil where estab = ? and descr starting with ?"),
                        {cdsVisita->FieldByName(QStringLiteral("ESTAB"))->Value(), inicioDescricao(codigo)});
            const QVariant taxa = cdsVisita->FieldByName(QStringLiteral("TXMULTA"))->Value();
            // A null or zero fee inserts nothing, so clearing the fee of a saved visit leaves only
            // the deletion above.
            if (!taxa.isNull() && taxa.toDouble() != 0) {
                const qint64 cod = tr->selectValue(QStringLiteral("select coalesce(max(cod), 0) + 1 from cobvigil")).toLongLong();
                tr->execute(QStringLiteral("insert into cobvigil (cod, data, estab, valor, docum, descr) values (?, ?, ?, ?, ?, ?)"),
                            {cod, cdsVisita->FieldByName(QStringLiteral("DATA"))->Value(),
                             cdsVisita->FieldByName(QStringLiteral("ESTAB"))->Value(), taxa,
                             cdsVisita->FieldByName(QStringLiteral("DOC"))->Value(),
                             (inicioDescricao(codigo) + cdsVisita->FieldByName(QStringLiteral("OBS"))->AsString()).left(50)});
            }
            tr->commit();
        } catch (const DbError& e) {
            // Only a new visit may change its code. The constraint's name tells a taken visit code
            // from a taken revenue code, as the two need different remedies.
            const bool chaveVisita = novo && e.isUniqueViolation()
                && e.constraintName.compare(QStringLiteral("PK_VSALVARA"), Qt::CaseInsensitive) == 0;
            const bool chaveReceita = e.isUniqueViolation() && e.constraintName.compare(QStringLiteral("PK_COBVIGIL"), Qt::CaseInsensitive) == 0;
            if (chaveVisita) {
                // Read through the connection because tr was already destroyed when the exception
                // left the try block.
                const qint64 nova = conexao().selectValue(QStringLiteral("select coalesce(max(codigo), 0) + 1 from VsAlvara")).toLongLong();
                cdsVisita->Edit();
                cdsVisita->SetValue(kChave, nova);
                cdsVisita->Post();
                // Charges added in this window follow the visit to its new code, say from 57 to
                // 58. Rows not marked as inserted keep theirs.
                for (int i = 1; i <= cdsCobranca->RecordCount(); ++i) {
                    cdsCobranca->SetRecNo(i);
                    if (cdsCobranca->UpdateStatus() != TUpdateStatus::usInserted) continue;
                    cdsCobranca->Edit();
                    cdsCobranca->SetValue(QStringLiteral("VSALVARA"), nova);
                    cdsCobranca->Post();
                }
                continue;
            }
            // Nothing needs changing here, since the next pass reads the highest revenue code
            // again.
            if (chaveReceita) continue;
            registraErro(codigo, e.message());
            TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
            return false;
        }
        // Reached only after the database has committed, so the datasets do not count as saved
        // before the data is.
        pendente.Commit();
        // Neither a numbered visit nor the -1 used for no visit, so the next abreCobrancas is sure
        // to read the charges again.
        m_codigoCobrancas = -2;
        // Tells the user when a clash changed the number: a visit shown as 57 may have been stored
        // as 58.
        if (codigo != primeira)
            TFuncaoGeral::Mensagem(QStringLiteral("Este registro foi gravado com o código número ") + QString::number(codigo));
        return true;
    }
    return false;
}

// The error record of the workstation, written anew for each error.
void TfrmVisita2::registraErro(qint64 codigo, const QString& mensagem)
{
    QDir().mkpath(TConfigLocal::LogFolder());
    QFile f(QDir(TConfigLocal::LogFolder()).filePath(QStringLiteral("LogErro.txt")));
    // If the file cannot be opened the record is skipped; grava shows its message to the user
    // either way.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream s(&f);
    s << QLocale().toString(QTime::currentTime(), QLocale::LongFormat) << " Erro em post da tabela estab código " << codigo << '\n'
      << mensagem << '\n';
}

bool TfrmVisita2::Aplica()
{
    if (m_excluindo) {
        // Cleared before the attempt, so that a deletion that fails does not turn the next save
        // into another deletion.
        m_excluindo = false;
        try {
            auto tr = conexao().startTransaction();
            // Charges go before the visit they refer to, and both in one transaction, so a failure
            // between the two cannot leave a visit stripped of its charges.
            tr->execute(QStringLiteral("delete from vscobr where VsAlvara = ?"), {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from vsalvara where codigo = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("VSALVARA"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The rows were deleted by direct SQL, so the dataset's log is merged to keep the same
        // deletion from being sent again. Pending charge changes are dropped for the same reason.
        cdsVisita->MergeChangeLog();
        if (cdsCobranca->Active()) cdsCobranca->CancelUpdates();
        return true;
    }
    return grava();
}

// One paid charge is enough to block the deletion, and "first 1" stops at it. An empty result
// means there is no obstacle.
QString TfrmVisita2::MotivoBloqueio(const QString& codigo)
{
    return conexao()
               .selectValue(QStringLiteral("Select first 1 c.dtpgto from vscobr c where c.dtpgto is not null and c.VsAlvara = ?"),
                            {codigo.toLongLong()})
               .isValid()
        ? QStringLiteral("Existem irregularidades pagas, impossivel excluir")
        : QString();
}

bool TfrmVisita2::ConfirmaExclusao()
{
    m_excluindo = Vigilancia::ConfirmaExcluirRegistro();
    // The code is noted while the visit is still the current row, since Aplica deletes by this
    // value and not by the dataset's position.
    m_codigoExcluir = cdsVisita->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

QString TfrmVisita2::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 280);
    // The join lists only visits whose establishment exists; a visit without one does not appear
    // in this search.
    const QString c = p->Pesquisa(QStringLiteral("Visitas"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                  QStringLiteral("Select v.codigo, e.nfantasia as Nome from VsAlvara v, estab e where e.cod = v.estab "
                                                 " order by e.nfantasia"),
                                  false);
    if (!c.isEmpty()) FocaControle(dbedtEstab);
    return c;
}

void TfrmVisita2::spbtnPesqEstabClick()
{
    if (SomenteLeitura || !cdsVisita->Active()) return;
    TfrmPesqEstabelec pesquisa(this);
    const QString codigo = pesquisa.Pesquisa();
    if (codigo.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    cdsVisita->SetValue(QStringLiteral("ESTAB"), codigo.toLongLong());
    // Run explicitly because a value set by code does not pass through the box's focus-out; it
    // shows the name or refuses the choice.
    dbedtEstabExit();
    FocaControle(dbedtTipo);
}

void TfrmVisita2::spbtnPesqTipoClick()
{
    if (SomenteLeitura || !cdsVisita->Active()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Tipo de Visita"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Tipo de Visita"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Codigo, descricao as Nome from tpvisita order by descricao"), false);
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    cdsVisita->SetValue(QStringLiteral("TIPO"), c.toLongLong());
    dbedtTipoExit();
    FocaControle(dbedtData);
}

void TfrmVisita2::spbtnPesqIrregClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição da Irregularidade"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Irregularidades"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, nome from vsirreg order by nome"), false);
    if (c.isEmpty()) return;
    // This box belongs to no dataset, so the code is simply put into it, and read-only use needs
    // no check until btnMaisItemClick.
    edtCodIrreg->setText(c);
    // Must precede the focus change: it enables btnMaisItem, and a disabled button cannot take the
    // focus.
    edtCodIrregExit();
    FocaControle(btnMaisItem);
}
