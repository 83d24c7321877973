/*
 * Lets the user correct the unit prices of the items in an existing stock entry, with the rest of
 * the entry shown for reading only. A list of entries drives the screen: whenever its cursor
 * moves, the items of the current entry are queried again and the names and total are rebuilt. A
 * price typed in the grid passes through the grid model into the item dataset and waits there as a
 * pending change. Saving writes the pending changes through the logging routine and then reloads
 * the items; cancelling drops them and reloads. Only the master user can save.
 */
#include "UEntradaAlteraPreco.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPesq_Generica.h"

#include <QBrush>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEntradaAlteraPreco);

namespace {

const QLocale& br()
{
    // Fixed to Brazilian format whatever the system locale is, so typed prices and the printed
    // total follow the same rules: 1234.5 is shown as "1.234,50". Built once, on the first call.
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    return e;
}

// The item grid: only "Preço Unit." takes typing, painted money green.
class TModeloPrecos : public TDataSetModel {
public:
    TModeloPrecos(TClientDataSet* ds, TfrmEntradaAlteraPreco* form) : TDataSetModel(ds, form), m_form(form) {}
    // Must match the position of VALOR in the SetColumns call of abreItens: CODPECA 0, NOME 1,
    // QUANT 2, LOTE 3, VALID 4, VALOR 5. If a column is added before it or moved, this number has
    // to change too, or another column becomes the editable one.
    static constexpr int ColunaValor = 5;
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(i);
        // Adds editing to the price column alone; the other columns keep the flags the base model
        // gives them.
        if (i.column() == ColunaValor) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::BackgroundRole && i.column() == ColunaValor) return QBrush(QColor(0xC0, 0xDC, 0xC0));
        return TDataSetModel::data(i, role);
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        // Repeats the column test of flags(), so a write coming from code rather than from the
        // editor cannot reach another column either.
        if (role != Qt::EditRole || i.column() != ColunaValor) return false;
        bool ok = false;
        // Typed text is read in Brazilian format, so "1.234,56" becomes 1234.56, while a value
        // that is already numeric is converted directly. Text that is not a number leaves ok
        // false, and AlteraValor is then not called, so the old price stays.
        const double valor = v.typeId() == QMetaType::QString ? br().toDouble(v.toString(), &ok) : v.toDouble(&ok);
        return ok && m_form->AlteraValor(i.row(), valor);
    }

private:
    // Edits go back through the form rather than straight to the dataset, because AlteraValor also
    // has to recompute the subtotal of the row.
    TfrmEntradaAlteraPreco* m_form;
};

} // namespace

TfrmEntradaAlteraPreco::TfrmEntradaAlteraPreco(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEntradaAlteraPreco"));
    setWindowTitle(QStringLiteral("Alteração de Preços da Entrada de Medicamentos / Materiais"));
    // Both datasets must exist before montaTela, which binds the edits, the grid model and the
    // event handlers to them.
    cdsEntrada = new TClientDataSet(this, QStringLiteral("cdsEntrada"));
    cdsMedicamento = new TClientDataSet(this, QStringLiteral("cdsMedicamento"));
    montaTela();
}

void TfrmEntradaAlteraPreco::montaTela()
{
    dbeCodigoEntrada = componente<QLineEdit>(this, "dbeCodigoEntrada");
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // Clicking the button must not take focus from the code box; otherwise the box would get a
    // FocusOut first and dbeCodigoEntradaExit could look up half-typed text before the search
    // opens.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbeData = exibicao(this, "dbeData");
    dbeCodigoAlmoxarifado = exibicao(this, "dbeCodigoAlmoxarifado");
    edtNomeAlmoxarifado = exibicao(this, "edtNomeAlmoxarifado");
    dbeCodigoFornecedor = exibicao(this, "dbeCodigoFornecedor");
    edtNomeFornecedor = exibicao(this, "edtNomeFornecedor");
    dbeNotaFiscal = exibicao(this, "dbeNotaFiscal");
    dbedtTipoEntr = exibicao(this, "dbedtTipoEntr");
    dbedtUsuario = exibicao(this, "dbedtUsuario");
    dbedtEmpenho = exibicao(this, "dbedtEmpenho");
    dbedtMedMat = exibicao(this, "dbedtMedMat");
    edtTotais = exibicao(this, "edtTotais");
    edtTotais->setAccessibleName(QStringLiteral("Totais"));
    dbgrdMedicamento = componente<QTableView>(this, "dbgrdMedicamento");
    dbgrdMedicamento->setToolTip(QStringLiteral(" Apenas a coluna [Preço Unitário] pode ser alterada "));
    // Created here without columns; abreItens sets them each time it opens the items.
    dsMedicamento = new TModeloPrecos(cdsMedicamento, this);
    dbgrdMedicamento->setModel(dsMedicamento);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one labelled row to the grid layout and moves linha on, which is captured by reference
    // so that successive calls stack downwards. The second widget is optional and holds the name
    // that belongs to a code.
    auto par = [&](const QString& rotuloTexto, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(rotulo(rotuloTexto, a, this), linha, 0);
        g->addWidget(a, linha, 1);
        if (b) g->addWidget(b, linha, 2);
        ++linha;
    };
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(dbeCodigoEntrada);
    codigo->addWidget(spbtnPesqCod);
    codigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) codigo->addWidget(b);
    g->addWidget(rotulo(QStringLiteral("Código:"), dbeCodigoEntrada, this), linha, 0);
    // The label above uses the same row, so linha advances only here, after both are placed. The
    // layout spans columns 1 and 2 to make room for the navigation buttons.
    g->addLayout(codigo, linha++, 1, 1, 2);
    par(QStringLiteral("Data Entrada:"), dbeData);
    par(QStringLiteral("Almoxarif.:"), dbeCodigoAlmoxarifado, edtNomeAlmoxarifado);
    par(QStringLiteral("Forneced.:"), dbeCodigoFornecedor, edtNomeFornecedor);
    par(QStringLiteral("Nota Fiscal:"), dbeNotaFiscal);
    par(QStringLiteral("Tipo Entrada.:"), dbedtTipoEntr);
    par(QStringLiteral("Usuário:"), dbedtUsuario);
    par(QStringLiteral("Empenho.:"), dbedtEmpenho);
    par(QStringLiteral("Medic/Mater.:"), dbedtMedMat);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(dbgrdMedicamento, 1);
    principal->addWidget(edtTotais);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnFechar}));

    // Only fields of the entry query are bound. The warehouse and supplier names, the item type
    // and the total have no binding and are filled by code in cdsEntradaAfterScroll.
    DataBinding::bindEdit(dbeCodigoEntrada, cdsEntrada, QStringLiteral("CODI_ENTRADA"));
    DataBinding::bindEdit(dbeData, cdsEntrada, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbeCodigoAlmoxarifado, cdsEntrada, QStringLiteral("CODALM"));
    DataBinding::bindEdit(dbeCodigoFornecedor, cdsEntrada, QStringLiteral("CODI_FORN"));
    DataBinding::bindEdit(dbeNotaFiscal, cdsEntrada, QStringLiteral("NOTAF"));
    DataBinding::bindEdit(dbedtTipoEntr, cdsEntrada, QStringLiteral("TIPO"));
    DataBinding::bindEdit(dbedtUsuario, cdsEntrada, QStringLiteral("USUARIO"));
    DataBinding::bindEdit(dbedtEmpenho, cdsEntrada, QStringLiteral("EMPENHO"));

    // Without this, eventFilter would not see the key presses and focus changes of the code box.
    dbeCodigoEntrada->installEventFilter(this);
    // Keeps the items, names and total in step with the entry, whichever way the cursor was moved:
    // navigation buttons, typed code or search.
    cdsEntrada->AfterScroll = [this](TClientDataSet&) { cdsEntradaAfterScroll(); };
    cdsMedicamento->OnReconcileError = [](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
    };
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmEntradaAlteraPreco::spbtnPesqCodClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnFecharClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmEntradaAlteraPreco::btnLastClick);
}

bool TfrmEntradaAlteraPreco::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbeCodigoEntrada) {
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) dbeCodigoEntradaExit();
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) spbtnPesqCod->click();
            const QString t = k->text();
            // Swallows printable characters other than digits, so "7" is accepted and "a" is not.
            // Keys with no text, such as the arrows, and control characters, such as Backspace, go
            // on to the base class and keep working.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmEntradaAlteraPreco::FormShow(QObject* Sender)
{
    const int decimais = Conexao()->selectValue(QStringLiteral("select first 1 DECIMAL_ENTRADA_VLR_UNIT from CONFIG")).toInt();
    // Keeps the configured number of decimals between 2 and 15: a missing or null setting reads as
    // 0 and becomes 2, and 20 becomes 15. It is set before the entries are opened because
    // abreItens copies it to the VALOR field.
    Decimais = std::clamp(decimais, 2, 15);
    TfrmCustomBase::FormShow(Sender);
    for (TClientDataSet* ds : {cdsEntrada, cdsMedicamento}) ds->SetConnection(Conexao());
    cdsMedicamento->OnReconcileError = [](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
    };
    // The TIPOMAT filter is what allows abreItens to choose between just two item tables: an entry
    // that is not "Medicamento" here is "Material".
    QString sql = QStringLiteral(
        "select e.CODI_ENTRADA, e.DATA, e.CODI_ALMOXARIFADO as CODALM, e.TIPO, e.TIPOMAT, e.CODI_FORN, e.NOTAF, "
        "e.EMPENHO, u.NOME as USUARIO from ENTRADAS e join USUARIOS u on u.CODIGO = e.USU "
        "where e.TIPOMAT in ('Medicamento', 'Material')");
    QVariantList p;
    // Other users see only the entries of the warehouses they are permitted. The list is passed as
    // a single parameter without its brackets, so "(1, 2, 5)" is sent as "1, 2, 5". The removals
    // change a local copy, and the list in dmConexao stays as it is.
    if (!TFuncaoGeral::UsuarioMaster()) {
        sql += QStringLiteral(" and e.CODI_ALMOXARIFADO in (select out_int from f_retorna_lista(?))");
        QString lista = dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString();
        p << lista.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
    }
    sql += QStringLiteral(" order by e.CODI_ENTRADA");
    cdsEntrada->CommandText = sql;
    cdsEntrada->SetParams(p);
    cdsEntrada->Open();
    for (const auto& f : cdsEntrada->Fields()) f->ReadOnly = true;
    // The query is ordered by entry code, so the screen starts on the entry with the highest one.
    cdsEntrada->Last();
    // Called directly so that the items and totals are filled even when the list is empty and
    // there is no row to scroll to.
    cdsEntradaAfterScroll();
}

// Reopens the item query for the current entry and sets up its fields again. The update table,
// keys, field flags, scale and columns are applied on every call, after the query text has been
// rebuilt.
void TfrmEntradaAlteraPreco::abreItens()
{
    // Selects the table that supplies the item names: MEDIC for a "Medicamento" entry, otherwise
    // MATERIAL, which is also used when there is no entry. The SQL text takes only these two fixed
    // names; the entry code goes in as a parameter.
    const bool medicamento = cdsEntrada->Active() && !cdsEntrada->IsEmpty()
        && cdsEntrada->FieldByName(QStringLiteral("TIPOMAT"))->AsString() == QLatin1String("Medicamento");
    cdsMedicamento->Close();
    cdsMedicamento->CommandText =
        QStringLiteral("select e.CODENTR, e.CODPECA, p.NOME, e.VALID, e.QUANT, e.LOTE, e.VALOR, e.USUARIO_COD, "
                       "e.QUANT * e.VALOR as SUBTOT from ENTRADAS2 e join ")
        + (medicamento ? QStringLiteral("MEDIC") : QStringLiteral("MATERIAL"))
        + QStringLiteral(" p on p.COD = e.CODPECA where e.CODENTR = ? order by p.NOME");
    // The query joins two tables, so the one that receives the updates has to be named.
    cdsMedicamento->UpdateTableName = QStringLiteral("ENTRADAS2");
    // With no current entry the query still runs, with code -1, because cdsEntradaAfterScroll
    // looks up QUANT and VALOR in the open dataset straight afterwards.
    const QVariant cod = cdsEntrada->Active() && !cdsEntrada->IsEmpty() ? cdsEntrada->Value(QStringLiteral("CODI_ENTRADA"))
                                                                         : QVariant(qint64(-1));
    cdsMedicamento->SetParams({cod});
    cdsMedicamento->Open();
    // Rows are found by entry, item, batch and validity; only VALOR is written.
    cdsMedicamento->SetKeyFields({QStringLiteral("CODENTR"), QStringLiteral("CODPECA"), QStringLiteral("LOTE"),
                                  QStringLiteral("VALID")});
    for (const auto& f : cdsMedicamento->Fields()) {
        // VALOR is the one field that is written back and the one left editable; the two flags are
        // opposites for every field.
        f->InUpdate = f->FieldName.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0;
        f->ReadOnly = !f->InUpdate;
    }
    if (TField* v = cdsMedicamento->FindField(QStringLiteral("VALOR"))) v->Scale = Decimais;
    dsMedicamento->SetColumns({QStringLiteral("CODPECA"), QStringLiteral("NOME"), QStringLiteral("QUANT"),
                               QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("VALOR"),
                               QStringLiteral("SUBTOT")},
                              {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Qtde"), QStringLiteral("Lote"),
                               QStringLiteral("Validade"), QStringLiteral("Preço Unit."), QStringLiteral("Sub-Total")});
}

// Besides cursor moves, this runs after a save and after a cancel, to show what the database
// holds. The items have to be opened first, since the total is added up from their rows.
void TfrmEntradaAlteraPreco::cdsEntradaAfterScroll()
{
    abreItens();
    double total = 0;
    const int q = cdsMedicamento->FieldByName(QStringLiteral("QUANT"))->Index();
    const int v = cdsMedicamento->FieldByName(QStringLiteral("VALOR"))->Index();
    // Adds quantity times unit price over all the rows: 10 units at 1.50 and 4 at 2.25 give 15 + 9
    // = 24, shown as "2  medicamentos totalizando  R$ 24,00".
    for (int r = 0; r < cdsMedicamento->RecordCount(); ++r)
        total += cdsMedicamento->RowValue(r, q).toInt() * cdsMedicamento->RowValue(r, v).toDouble();
    // Upper-cased for display, which is why the comparison below uses "MEDICAMENTO" while
    // abreItens compares the stored spelling. With no entry it is empty and the text falls to the
    // "materiais" wording.
    const QString tipo = cdsEntrada->Active() && !cdsEntrada->IsEmpty()
        ? cdsEntrada->FieldByName(QStringLiteral("TIPOMAT"))->AsString().toUpper()
        : QString();
    dbedtMedMat->setText(tipo);
    edtTotais->setText(QString::number(cdsMedicamento->RecordCount())
                       + (tipo == QLatin1String("MEDICAMENTO") ? QStringLiteral("  medicamentos totalizando  R$ ")
                                                               : QStringLiteral("  materiais totalizando  R$ "))
                       + br().toString(total, 'f', 2));
    dbeCodigoAlmoxarifadoExit();
    dbeCodigoFornecedorExit();
}

// Receives the price typed in the grid and posts it to the row as a pending change; nothing is
// sent to the database until SalvaPendencias. Returns false for a row outside the dataset, which
// setData passes on as a refused edit.
bool TfrmEntradaAlteraPreco::AlteraValor(int linha, double valor)
{
    if (linha < 0 || linha >= cdsMedicamento->RecordCount()) return false;
    // Grid rows count from 0 and record numbers from 1, so grid row 0 is record 1.
    cdsMedicamento->SetRecNo(linha + 1);
    cdsMedicamento->Edit();
    cdsMedicamento->SetValue(QStringLiteral("VALOR"), valor);
    // SUBTOT is calculated by the query and would keep its old figure until a reload, so it is
    // recomputed here: 3 units at 2.50 show 7.50.
    cdsMedicamento->SetValue(QStringLiteral("SUBTOT"),
                             cdsMedicamento->FieldByName(QStringLiteral("QUANT"))->AsInteger() * valor);
    cdsMedicamento->Post();
    return true;
}

// Drops the row still being edited first, then the changes already posted but not applied. It does
// not reload the screen; btnCancelarClick does that afterwards.
void TfrmEntradaAlteraPreco::descarta()
{
    if (TFuncaoGeral::EmEdicao(cdsMedicamento)) cdsMedicamento->Cancel();
    cdsMedicamento->CancelUpdates();
}

// Returns true when nothing is left to save, either because it was saved, was discarded or never
// existed, and false when saving failed. It can also leave through EAbort, so callers must catch
// that, as btnGravarClick does.
bool TfrmEntradaAlteraPreco::SalvaPendencias(bool Pergunta)
{
    if (!cdsMedicamento->Active()) return true;
    // Only the administrator applies unit values; others' typing is dropped.
    if (!TFuncaoGeral::UsuarioMaster()) {
        descarta();
        return true;
    }
    // 1. Every pending unit value counts, not only the one still being typed.
    if (!TFuncaoGeral::EmEdicao(cdsMedicamento) && cdsMedicamento->ChangeCount() == 0) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar a entrada?"),
                            mbYes | mbNo)
               != mbYes) {
        // Any answer other than Yes, including closing the question, discards the prices and lets
        // the caller go on.
        descarta();
        return true;
    }
    // 3.
    if (cdsMedicamento->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível salvar entrada sem medicamentos."));
        Abort();
    }
    // 4.
    cdsMedicamento->CheckBrowseMode();
    // By now CheckBrowseMode has ended any open edit, so the price being typed is saved along with
    // the others. A result above zero counts as failure and returns before the success message and
    // the reload, without discarding the pending prices.
    try {
        if (LogarDataSet(cdsMedicamento, QStringLiteral("Entradas2"),
                         cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsString(), QStringLiteral("D"))
            > 0)
            return false;
    } catch (const EAbort&) {
        // An abort ends the save quietly; other exceptions show their text. Both report failure to
        // the caller.
        return false;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        return false;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Preço de Entrada foi lterado."));
    cdsEntradaAfterScroll();
    return true;
}

void TfrmEntradaAlteraPreco::btnGravarClick()
{
    // Tested before SalvaPendencias, which for such a user would drop the typed prices without a
    // word and return true. Here the user is told and the typing is left alone.
    if (!TFuncaoGeral::UsuarioMaster()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este usuário não tem permissão para alterar esta tela."));
        return;
    }
    try {
        // The button is already a request to save, so no question is asked.
        SalvaPendencias(false);
    } catch (const EAbort&) {
    }
}

void TfrmEntradaAlteraPreco::btnCancelarClick()
{
    // The typed unit values are discarded.
    descarta();
    cdsEntradaAfterScroll();
}

// Shared by the four navigation buttons, whose letters are F, P, N and L. The items are not
// reloaded here: that follows from the AfterScroll handler when the cursor moves. An EAbort raised
// on the way ends the navigation without a message.
void TfrmEntradaAlteraPreco::navega(const QString& letra)
{
    try {
        TFuncaoConfig::Navega(btnPrior, btnNext, cdsEntrada, letra, true);
    } catch (const EAbort&) {
    }
}

void TfrmEntradaAlteraPreco::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmEntradaAlteraPreco::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmEntradaAlteraPreco::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmEntradaAlteraPreco::btnLastClick() { navega(QStringLiteral("L")); }
void TfrmEntradaAlteraPreco::btnFecharClick() { fechaJanela(); }

void TfrmEntradaAlteraPreco::dbeCodigoEntradaExit()
{
    // Empty or non-numeric text converts to 0, so it is looked up as code 0. When the code is
    // found, Locate moves the cursor and AfterScroll refreshes the rest.
    const qint64 cod = dbeCodigoEntrada->text().trimmed().toLongLong();
    if (cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod)) return;
    TFuncaoGeral::Mensagem(QStringLiteral("Entrada não encontrada"), dbeCodigoEntrada);
}

void TfrmEntradaAlteraPreco::spbtnPesqCodClick()
{
    dbeCodigoEntrada->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 85);
    pesquisa.AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("notaf"), QStringLiteral("Nota Fiscal"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("NomeForn"), QStringLiteral("Fornecedor"), QString(), 280);
    pesquisa.AdicionaColuna(QStringLiteral("NomeAlmo"), QStringLiteral("Almoxarifado"), QString(), 170);
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Entradas"), QStringLiteral("Cod"), QStringLiteral("NomeForn"),
        QStringLiteral("select e.CODI_ENTRADA as Cod, e.DATA, e.NOTAF, f.NOME_FORNECEDORES as NomeForn, "
                       "a.NOME_ALMOXARIFADO as NomeAlmo from ENTRADAS e "
                       "join FORNECEDORES f on f.CODI_FORNECEDORES = e.CODI_FORN "
                       "join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.CODI_ALMOXARIFADO "
                       "where e.TIPOMAT = 'Medicamento' order by e.DATA desc, e.NOTAF, f.NOME_FORNECEDORES"),
        false);
    if (cod.isEmpty()) return;
    // Looks only in the entries loaded by FormShow. If the chosen code is not among them, the
    // current entry stays and focus is not moved to the grid.
    if (!cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod.toLongLong())) return;
    dbgrdMedicamento->setFocus(Qt::OtherFocusReason);
}

void TfrmEntradaAlteraPreco::dbeCodigoAlmoxarifadoExit()
{
    // Cleared before the checks so that the name from the previous entry does not remain when
    // there is no current one. The method is called from cdsEntradaAfterScroll, as the code box is
    // read-only.
    edtNomeAlmoxarifado->clear();
    if (!cdsEntrada->Active() || cdsEntrada->IsEmpty()) return;
    edtNomeAlmoxarifado->setText(
        Conexao()
            ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where CODI_ALMOXARIFADO = ?"),
                          {cdsEntrada->Value(QStringLiteral("CODALM"))})
            .toString());
}

void TfrmEntradaAlteraPreco::dbeCodigoFornecedorExit()
{
    edtNomeFornecedor->clear();
    // An entry may have no supplier, and the name is then left blank. It also stays blank when the
    // supplier's TIPO is not 'Farmacia', because the query finds no row.
    if (!cdsEntrada->Active() || cdsEntrada->IsEmpty() || cdsEntrada->FieldByName(QStringLiteral("CODI_FORN"))->IsNull())
        return;
    edtNomeFornecedor->setText(Conexao()
                                   ->selectValue(QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where "
                                                                "CODI_FORNECEDORES = ? and TIPO = 'Farmacia'"),
                                                 {cdsEntrada->Value(QStringLiteral("CODI_FORN"))})
                                   .toString());
}
