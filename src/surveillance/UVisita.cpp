/*
 * Lets a clerk enter, browse, save, print and delete visits to establishments, each with a process
 * link, up to five numbered documents and the lists that hang from two of them. Edits stay in
 * client datasets until SalvaPendencias accepts them and grava applies the datasets together.
 * Moving to another visit settles pending edits first, then places cdsVisita, writes the code into
 * edtCodigo and calls CarregaVisita, which reopens the child datasets for that code. The
 * irregularities hang from the infraction and the seized items from the seizure, so documents are
 * opened before their lists. Several read-only boxes double as state: an empty name or number
 * there means that nothing valid was found or generated.
 */
#include "UVisita.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "DataBinding.h"
#include "ReportGenerator.h"
#include "UEstabelecimento.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

REGISTRA_CLASSE(TfrmVisita);

namespace {
// The same key fills the combo in FormShow, turns the chosen text into a number in grava and
// selects the stored type in CarregaVisita. The three must agree, or a stored type would not be
// found again in the list.
const QString kTipoVisita = QStringLiteral("TIPO_VISITA");

// Dereferences dmConexao without a test, so code that may run before the data module exists, such
// as the constructor, checks the pointer first.
DbConnection& conexao() { return dmConexao->SQLConexao; }

// Formats in the Brazilian way whatever the workstation's locale: 1234.5 becomes "1.234,50".
// textoValor reads this form back, so the two must change together.
QString valorTexto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

double textoValor(const QString& t)
{
    QString s = t.trimmed();
    // The points must go before the comma turns into one. In the opposite order "1.234,50" would
    // lose its decimal mark as well and be read as 123450.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// Falls back to 0 when there is no data module, so rows can still be filled without a session
// user.
qint64 usuario() { return dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0; }

// Grid columns that only show what other tables hold are never written.
void SoColunasDaTabela(TClientDataSet& ds, const QStringList& mostradas)
{
    // Sets the flags on every field again at each call, so the result does not depend on what a
    // field held before. The list is compared with the field name in upper case, hence mostradas
    // has to be given in upper case.
    for (const auto& f : ds.Fields()) {
        // The whole name is compared, so COD becomes the key while CODIGO, which only begins the
        // same way, does not.
        f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
        f->InUpdate = !mostradas.contains(f->FieldName.toUpper());
    }
}
} // namespace

// Builds the window in an order that later steps rely on: datasets before the bindings to them,
// page layouts before montaDocumento adds to them, and widgets before the tab order and the
// connections. No visit is loaded here; FormShow does that.
TfrmVisita::TfrmVisita(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmVisita"));
    setWindowTitle(QStringLiteral("Cadastro de Visitas"));
    resize(755, height());
    cdsVisita = new TClientDataSet(this, QStringLiteral("cdsVisita"));
    // There is no filter, so this one dataset covers all visits in code order. Navigation and
    // localiza move inside it, and only the child datasets are opened per visit.
    cdsVisita->CommandText = QStringLiteral(
        "select COD, DATA, DOCTO, ESTAB_COD, HORA, OBSV, TIPO_COD, TXMULTA, USUARIO_COD, FISCAL_COD from VSVISITA order by COD");
    cdsVisita->SetKeyFields({QStringLiteral("COD")});
    cdsProcVisita = new TClientDataSet(this, QStringLiteral("cdsProcVisita"));
    // The parameter is the visit's code, given by abreFilhos. For a new visit that is still the
    // forecast code, and poeCodigoNosFilhos rewrites VISITA_COD when the final one is known.
    cdsProcVisita->CommandText =
        QStringLiteral("select VISITA_COD, ANO, NUMERO, USUARIO_COD from VSPROCESSO2 where VISITA_COD = ?");
    cdsProcVisita->Tag = 3;
    if (dmConexao) cdsProcVisita->SetConnection(&conexao());

    edtCodigo = componente<QLineEdit>(this, "edtCodigo");
    edtCodigo->setMaximumWidth(80);
    // Nine digits give at most 999999999, which fits a 32-bit integer; the establishment code,
    // limited in the same way, is passed on as an int in some places.
    Vigilancia::SoDigitos(edtCodigo, 9);
    spbtnPesqVisita = botao<QToolButton>(this, "spbtnPesqVisita", QStringLiteral("..."));
    dbedtCodEstab = componente<QLineEdit>(this, "dbedtCodEstab");
    dbedtCodEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtCodEstab, 9);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    // Filled by dbedtCodEstabExit and closed to typing, because SalvaPendencias reads an empty
    // name here as "no valid establishment". Text put here from elsewhere would let a visit pass
    // that check.
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    edtNomeEstab->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));

    pgcVisita = componente<QTabWidget>(this, "pgcVisita");
    auto* tabGeral = new QWidget(pgcVisita);
    tabGeral->setObjectName(QStringLiteral("tsDadosGerais"));
    pgcVisita->addTab(tabGeral, QStringLiteral("Dados Gerais"));
    dbedtData = componente<QLineEdit>(tabGeral, "dbedtData");
    dbedtHora = componente<QLineEdit>(tabGeral, "dbedtHora");
    // In a Qt input mask "0" allows a digit without demanding it, so the hour may be left blank or
    // incomplete and the clerk can still leave the box.
    dbedtHora->setInputMask(QStringLiteral("00:00;_"));
    dbedtDocto = componente<QLineEdit>(tabGeral, "dbedtDocto");
    dbedtDocto->setMaxLength(15);
    for (QLineEdit* e : {dbedtData, dbedtHora, dbedtDocto}) e->setMaximumWidth(110);
    dbedtFiscal = componente<QLineEdit>(tabGeral, "dbedtFiscal");
    dbedtFiscal->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtFiscal, 9);
    spbtnPesqFiscal = botao<QToolButton>(tabGeral, "spbtnPesqFiscal", QStringLiteral("..."));
    spbtnCriaFiscal = botao<QToolButton>(tabGeral, "spbtnCriaFiscal", QStringLiteral("+"));
    edtNomeFiscal = componente<QLineEdit>(tabGeral, "edtNomeFiscal");
    edtNomeFiscal->setReadOnly(true);
    edtNomeFiscal->setFocusPolicy(Qt::NoFocus);
    cbTipoVisita = componente<QComboBox>(tabGeral, "cbTipoVisita");
    cbTipoVisita->setEditable(false);
    // Year and number of the process come from the search or from the stored link, not from
    // typing. grava looks at edtAnoProc to decide whether the link is kept, so clearing that box
    // means dropping the link at the next save.
    edtAnoProc = componente<QLineEdit>(tabGeral, "edtAnoProc");
    edtNumProc = componente<QLineEdit>(tabGeral, "edtNumProc");
    for (QLineEdit* e : {edtAnoProc, edtNumProc}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(70);
    }
    spbtnPesqProcesso = botao<QToolButton>(tabGeral, "spbtnPesqProcesso", QStringLiteral("..."));
    spbtnCriaProcesso = botao<QToolButton>(tabGeral, "spbtnCriaProcesso", QStringLiteral("+"));
    dbmmObsv = componente<QPlainTextEdit>(tabGeral, "dbmmObsv");
    dbedtTxMulta = componente<QLineEdit>(tabGeral, "dbedtTxMulta");
    dbedtTxMulta->setMaximumWidth(110);
    Vigilancia::SoDecimal(dbedtTxMulta);
    for (QToolButton* b : {spbtnPesqVisita, spbtnPesqEstab, spbtnCriaEstab, spbtnPesqFiscal, spbtnCriaFiscal,
                           spbtnPesqProcesso, spbtnCriaProcesso})
        b->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {spbtnCriaEstab, spbtnCriaFiscal, spbtnCriaProcesso})
        b->setToolTip(QStringLiteral("Inclusão de Itens de Vulnerabilidade"));

    // Documents and their lists.
    auto* tabInfr = new QWidget(pgcVisita);
    tabInfr->setObjectName(QStringLiteral("tsInfracao"));
    // The page needs its layout now: montaDocumento and the group boxes added further down cast
    // the page's layout() to QBoxLayout and use it without a null test. The other two document
    // pages get theirs for the same reason.
    new QVBoxLayout(tabInfr);
    pgcVisita->addTab(tabInfr, QStringLiteral(" Auto de Infração "));
    auto* tabApr = new QWidget(pgcVisita);
    tabApr->setObjectName(QStringLiteral("tsApreensao"));
    new QVBoxLayout(tabApr);
    pgcVisita->addTab(tabApr, QStringLiteral(" Apreensão "));
    auto* tabAdv = new QWidget(pgcVisita);
    tabAdv->setObjectName(QStringLiteral("tsAdvertencia"));
    new QVBoxLayout(tabAdv);
    pgcVisita->addTab(tabAdv, QStringLiteral(" Advertência / Interdição "));
    popupGerador = new QMenu(this);
    popupGerador->setObjectName(QStringLiteral("popupGerador"));
    // The suffix names the widgets and the dataset ("Infr" gives edtAnoInfr, btnImprInfr,
    // cdsInfr), while "INF" is the value stored in TIPO and used in the queries. Changing the
    // first alters the names passed to the report calls; changing the second cuts the link to the
    // rows already stored. The two flags at the end ask for the witness block and for the
    // witnesses' RG boxes.
    montaDocumento(Infracao, tabInfr, "Infr", QStringLiteral("INF"), QStringLiteral("Infração"), QStringLiteral(" Infração "),
                   QStringLiteral("Gerar Infração"), QStringLiteral("Imprimir"), true, false);
    montaDocumento(Apreensao, tabApr, "Apreens", QStringLiteral("APR"), QStringLiteral("Apreensão"), QStringLiteral(" Apreensão "),
                   QStringLiteral("Gerar Apreensão"), QStringLiteral("Imprimir"), true, false);
    edtAutoInfracao = componente<QLineEdit>(tabAdv, "edtAutoInfracao");
    edtAutoInfracao->setReadOnly(true);
    edtAutoInfracao->setFocusPolicy(Qt::NoFocus);
    montaDocumento(Advertencia, tabAdv, "Advert", QStringLiteral("ADV"), QStringLiteral("Advertência"), QStringLiteral(" Advertência "),
                   QStringLiteral("Gerar Advertência"), QStringLiteral("Impr. Advertência"), true, false);
    {
        // This row lands between the two boxes of the page because the layout appends in call
        // order: the Advertência box is already in, the Interdição box follows. It repeats the
        // infraction number that both documents depend on, kept current by mostraNumero.
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(rotulo(QStringLiteral("Auto de Infração:"), edtAutoInfracao, tabAdv));
        h->addWidget(edtAutoInfracao);
        static_cast<QBoxLayout*>(tabAdv->layout())->addLayout(h);
    }
    montaDocumento(Interdicao, tabAdv, "Inter", QStringLiteral("INT"), QStringLiteral("Interdição"), QStringLiteral(" Interdição "),
                   QStringLiteral("Gerar Interdição"), QStringLiteral("Imprimir Interdição"), true, true);

    cdsIrregul = new TClientDataSet(this, QStringLiteral("cdsIrregul"));
    // IRREGUL_COD points at TAB_NOME.SEQ, not at its COD. The COD that the clerk types comes back
    // as CODIGO, and CODIGO and NOME are read from TAB_NOME for the grid, so neither is a column
    // of VSIRREGUL.
    cdsIrregul->CommandText = QStringLiteral(
        "select i.COD, i.IRREGUL_COD, i.VISITA2_COD, i.VALOR, i.USUARIO_COD, n.COD as CODIGO, n.NOME from VSIRREGUL i "
        "join TAB_NOME n on n.SEQ = i.IRREGUL_COD where i.VISITA2_COD = ? order by n.NOME");
    // The select reads two tables, so the one to be written is named here.
    cdsIrregul->UpdateTableName = QStringLiteral("VSIRREGUL");
    cdsIrregul->Tag = 3;
    // A removed irregularity takes its unpaid charge with it.
    cdsIrregul->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool&) {
        SoColunasDaTabela(ds, {QStringLiteral("CODIGO"), QStringLiteral("NOME")});
        // Runs inside the transaction of the save, so the charge and the irregularity go together
        // or not at all. In VSCOBR the charge is found by the visit's code in VSALVARA and the
        // irregularity's COD in VSIRREG. The COD comes from the old values because the row is
        // being deleted. The condition on DTPGTO leaves a paid charge alone.
        if (d.Kind == TUpdateKind::ukDelete)
            tr.execute(QStringLiteral("delete from VSCOBR where VSALVARA = ? and VSIRREG = ? and DTPGTO is null"),
                       {codigoVisita(), d.OldValues.value(ds.FieldByName(QStringLiteral("COD"))->Index())});
    };
    cdsApreensao = new TClientDataSet(this, QStringLiteral("cdsApreensao"));
    cdsApreensao->CommandText =
        QStringLiteral("select COD, VISITA2_COD, NOME, MARCA, UNIDADE, QUANT, USUARIO_COD from VSAPREENSAO where VISITA2_COD = ?");
    cdsApreensao->SetKeyFields({QStringLiteral("COD")});
    cdsApreensao->Tag = 3;
    if (dmConexao)
        for (TClientDataSet* ds : {cdsIrregul, cdsApreensao}) ds->SetConnection(&conexao());

    auto* grpIrreg = new QGroupBox(QStringLiteral(" Irregularidades "), tabInfr);
    edtCodIrreg = componente<QLineEdit>(grpIrreg, "edtCodIrreg");
    edtCodIrreg->setMaximumWidth(70);
    Vigilancia::SoDigitos(edtCodIrreg, 9);
    spbtnPesqIrreg = botao<QToolButton>(grpIrreg, "spbtnPesqIrreg", QStringLiteral("..."));
    spbtnCriaIrreg = botao<QToolButton>(grpIrreg, "spbtnCriaIrreg", QStringLiteral("+"));
    spbtnCriaIrreg->setToolTip(QStringLiteral("Inclusão de Itens de Vulnerabilidade"));
    edtNomeIrreg = componente<QLineEdit>(grpIrreg, "edtNomeIrreg");
    edtNomeIrreg->setReadOnly(true);
    edtNomeIrreg->setFocusPolicy(Qt::NoFocus);
    // edtCodIrregExit proposes the catalogue value here, but the clerk may change it, and
    // btnMaisIrregClick stores the text found in this box.
    edtValorIrreg = componente<QLineEdit>(grpIrreg, "edtValorIrreg");
    edtValorIrreg->setMaximumWidth(90);
    Vigilancia::SoDecimal(edtValorIrreg);
    btnMaisIrreg = botao<QPushButton>(grpIrreg, "btnMaisIrreg", QStringLiteral("+ Item"));
    btnMenosIrreg = botao<QPushButton>(grpIrreg, "btnMenosIrreg", QStringLiteral("- Item"));
    dbgIrregul = componente<QTableView>(grpIrreg, "dbgIrregul");
    edtTotal = componente<QLineEdit>(grpIrreg, "edtTotal");
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::NoFocus);
    edtTotal->setMaximumWidth(110);
    edtTotal->setAlignment(Qt::AlignRight);
    {
        auto* v = new QVBoxLayout(grpIrreg);
        auto* h = new QHBoxLayout;
        h->addWidget(rotulo(QStringLiteral("Irregul.:"), edtCodIrreg, grpIrreg));
        for (QWidget* w : std::initializer_list<QWidget*>{edtCodIrreg, spbtnPesqIrreg, spbtnCriaIrreg, edtNomeIrreg}) h->addWidget(w);
        h->addWidget(rotulo(QStringLiteral("Valor.:"), edtValorIrreg, grpIrreg));
        for (QWidget* w : std::initializer_list<QWidget*>{edtValorIrreg, btnMaisIrreg, btnMenosIrreg}) h->addWidget(w);
        v->addLayout(h);
        v->addWidget(dbgIrregul, 1);
        auto* t = new QHBoxLayout;
        t->addStretch();
        t->addWidget(rotulo(QStringLiteral("Total.:"), edtTotal, grpIrreg));
        t->addWidget(edtTotal);
        v->addLayout(t);
    }
    static_cast<QBoxLayout*>(tabInfr->layout())->addWidget(grpIrreg, 1);
    auto* grpProd = new QGroupBox(QStringLiteral(" Itens Apreendidos "), tabApr);
    edtNomeProduto = componente<QLineEdit>(grpProd, "edtNomeProduto");
    edtNomeProduto->setMaxLength(100);
    edtQuantProduto = componente<QLineEdit>(grpProd, "edtQuantProduto");
    edtQuantProduto->setMaxLength(20);
    edtQuantProduto->setMaximumWidth(90);
    btnMaisProduto = botao<QPushButton>(grpProd, "btnMaisProduto", QStringLiteral("+ Item"));
    btnMenosProduto = botao<QPushButton>(grpProd, "btnMenosProduto", QStringLiteral("- Item"));
    dbgApreensao = componente<QTableView>(grpProd, "dbgApreensao");
    {
        auto* v = new QVBoxLayout(grpProd);
        auto* h = new QHBoxLayout;
        h->addWidget(rotulo(QStringLiteral("Nome.:"), edtNomeProduto, grpProd));
        h->addWidget(edtNomeProduto);
        h->addWidget(rotulo(QStringLiteral("Quant.:"), edtQuantProduto, grpProd));
        for (QWidget* w : std::initializer_list<QWidget*>{edtQuantProduto, btnMaisProduto, btnMenosProduto}) h->addWidget(w);
        v->addLayout(h);
        v->addWidget(dbgApreensao, 1);
    }
    static_cast<QBoxLayout*>(tabApr->layout())->addWidget(grpProd, 1);
    for (QTableView* g : {dbgIrregul, dbgApreensao}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
    }
    // The model shows the dataset's records in their own order, and the removal handler counts on
    // it: grid row 0 is taken as record 1. A sorting layer between grid and dataset would make it
    // remove another row. The field list and the title list run in parallel.
    auto* mIrreg = new TDataSetModel(cdsIrregul, dbgIrregul);
    mIrreg->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                       {QStringLiteral("Cód"), QStringLiteral("Nome"), QStringLiteral("Valor")});
    dbgIrregul->setModel(mIrreg);
    auto* mProd = new TDataSetModel(cdsApreensao, dbgApreensao);
    mProd->SetColumns({QStringLiteral("NOME"), QStringLiteral("QUANT")}, {QStringLiteral("Item / Produto"), QStringLiteral("Quant.")});
    dbgApreensao->setModel(mProd);
    for (QToolButton* b : {spbtnPesqIrreg, spbtnCriaIrreg}) b->setFocusPolicy(Qt::NoFocus);

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* cab = new QHBoxLayout;
    cab->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo, this, QStringLiteral("lblCodigo")));
    cab->addWidget(edtCodigo);
    cab->addWidget(spbtnPesqVisita);
    cab->addWidget(rotulo(QStringLiteral("Estabelecimento:"), dbedtCodEstab, this, QStringLiteral("lblEstab")));
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) cab->addWidget(w);
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) cab->addWidget(b);

    auto* g = new QGridLayout(tabGeral);
    int l = 0;
    // Adds one row to the form: caption and first widget, then the rest side by side. It holds l
    // by reference and moves it on, so the order of the calls is the order on the screen, and the
    // rows added by hand below continue from the same counter.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        g->addWidget(rotulo(texto, primeiro, tabGeral), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Data:"), dbedtData, {rotulo(QStringLiteral("Hora:"), dbedtHora, tabGeral), dbedtHora,
                                                rotulo(QStringLiteral("Documento:"), dbedtDocto, tabGeral), dbedtDocto});
    linha(QStringLiteral("Fiscal:"), dbedtFiscal, {spbtnPesqFiscal, spbtnCriaFiscal, edtNomeFiscal});
    linha(QStringLiteral("Tipo de Visita:"), cbTipoVisita, {});
    linha(QStringLiteral("Processo (Ano/Nro):"), edtAnoProc, {new QLabel(QStringLiteral("/"), tabGeral), edtNumProc,
                                                              spbtnPesqProcesso, spbtnCriaProcesso});
    g->addWidget(rotulo(QStringLiteral("Observações:"), dbmmObsv, tabGeral), l, 0, Qt::AlignTop);
    g->addWidget(dbmmObsv, l++, 1);
    auto* multa = new QGroupBox(QStringLiteral(" Multa "), tabGeral);
    auto* vm = new QVBoxLayout(multa);
    auto* hm = new QHBoxLayout;
    hm->addWidget(rotulo(QStringLiteral("Taxa/Multa:"), dbedtTxMulta, multa));
    hm->addWidget(dbedtTxMulta);
    hm->addStretch();
    vm->addLayout(hm);
    // An empty title makes montaDocumento use a plain widget, as the box for the fine is already
    // inside a titled group. Without the witness block this document has no legal provision or
    // remarks memo, and PesquisaAutor allows for that. The layout vm must exist before this call.
    montaDocumento(Multa, multa, "Multa", QStringLiteral("MUL"), QStringLiteral("Multa"), QString(), QStringLiteral("Gerar Multa"),
                   QStringLiteral("Imprimir Multa"), false, false);
    g->addWidget(multa, l++, 0, 1, 2);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(pgcVisita, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
    // Each call places its second widget right after its first, so the pairs only form a chain
    // when they run in this order. A new box has to be put between two pairs, not at the end.
    setTabOrder(edtCodigo, dbedtCodEstab);
    setTabOrder(dbedtCodEstab, dbedtData);
    setTabOrder(dbedtData, dbedtHora);
    setTabOrder(dbedtHora, dbedtDocto);
    setTabOrder(dbedtDocto, dbedtFiscal);
    setTabOrder(dbedtFiscal, cbTipoVisita);
    setTabOrder(cbTipoVisita, dbmmObsv);
    setTabOrder(dbmmObsv, dbedtTxMulta);
    setTabOrder(dbedtTxMulta, btnGravar);

    // The boxes edit cdsVisita through these bindings. The exit handlers for establishment and
    // inspector therefore read the dataset field and not the text of the box, which also lets them
    // serve values set by code.
    DataBinding::bindEdit(dbedtCodEstab, cdsVisita, QStringLiteral("ESTAB_COD"));
    DataBinding::bindEdit(dbedtData, cdsVisita, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtHora, cdsVisita, QStringLiteral("HORA"));
    DataBinding::bindEdit(dbedtDocto, cdsVisita, QStringLiteral("DOCTO"));
    DataBinding::bindEdit(dbedtFiscal, cdsVisita, QStringLiteral("FISCAL_COD"));
    DataBinding::bindMemo(dbmmObsv, cdsVisita, QStringLiteral("OBSV"));
    DataBinding::bindEdit(dbedtTxMulta, cdsVisita, QStringLiteral("TXMULTA"));
    // These boxes have exit actions or F2 / F3 keys handled in eventFilter. The "Autuado" box of
    // each document gets its filter in montaDocumento.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, dbedtCodEstab, dbedtFiscal, edtCodIrreg, dbedtTxMulta})
        w->installEventFilter(this);
    connect(spbtnPesqIrreg, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqIrregClick);
    connect(spbtnCriaIrreg, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("IRREGULARIDADE"), true); });
    connect(btnMaisIrreg, &QPushButton::clicked, this, &TfrmVisita::btnMaisIrregClick);
    connect(btnMenosIrreg, &QPushButton::clicked, this, &TfrmVisita::btnMenosIrregClick);
    connect(btnMaisProduto, &QPushButton::clicked, this, &TfrmVisita::btnMaisProdutoClick);
    connect(btnMenosProduto, &QPushButton::clicked, this, &TfrmVisita::btnMenosProdutoClick);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so loading a
    // visit does not put it into edit. The combo is not bound to a field: the visit has to enter
    // edit here, because grava writes TIPO_COD only while cdsVisita is being edited.
    connect(cbTipoVisita, &QComboBox::activated, this, [this](int) {
        if (!SomenteLeitura && cdsVisita->Active() && !TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    });
    connect(spbtnPesqVisita, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqVisitaClick);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqFiscal, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqFiscalClick);
    connect(spbtnCriaFiscal, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqProcesso, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqProcessoClick);
    connect(spbtnCriaProcesso, &QToolButton::clicked, this, &TfrmVisita::spbtnCriaProcessoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmVisita::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVisita::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmVisita::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

// Gives the code boxes their keys (F2 searches, F3 registers) and their exit actions. A handled
// key returns true and goes no further. The keys work through click(), which does nothing on a
// disabled button, so keyboard and mouse obey the same state.
bool TfrmVisita::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 && watched == edtCodigo) {
            spbtnPesqVisita->click();
            return true;
        }
        if (watched == dbedtCodEstab && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqEstab : spbtnCriaEstab)->click();
            return true;
        }
        if (watched == dbedtFiscal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqFiscal : spbtnCriaFiscal)->click();
            return true;
        }
        if (watched == edtCodIrreg && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqIrreg : spbtnCriaIrreg)->click();
            return true;
        }
        for (TDocumentoVisita* d : documentos())
            if (watched == d->dbedtAutor && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
                (k == Qt::Key_F2 ? d->spbtnPesqAutor : d->spbtnCriaAutor)->click();
                return true;
            }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Exit actions run without consuming the event. It still goes on to the base class below,
        // and QLineEdit needs its own focus-out handling, for instance to emit editingFinished.
        for (TDocumentoVisita* d : documentos())
            if (watched == d->dbedtAutor) AutorExit(*d);
        if (watched == edtCodIrreg) edtCodIrregExit();
        else if (watched == dbedtTxMulta) CalculaTotal();
        if (watched == edtCodigo) edtCodigoExit();
        else if (watched == dbedtCodEstab) dbedtCodEstabExit();
        else if (watched == dbedtFiscal) dbedtFiscalExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Returns 0 when the dataset is closed or has no record, so callers can pass the result on as a
// parameter without testing first. During an insert it is the forecast code, which grava may still
// replace; read it again after a save and do not keep an earlier copy.
qint64 TfrmVisita::codigoVisita() const
{
    return cdsVisita->Active() && !cdsVisita->IsEmpty() ? cdsVisita->FieldByName(QStringLiteral("COD"))->AsLargeInt() : 0;
}

// With read-only access the window shows the record the dataset stands on; otherwise it opens with
// a new visit.
void TfrmVisita::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    TfrmCustomBase::FormShow(Sender);
    // The combo has to be filled before a visit is loaded, since CarregaVisita selects the stored
    // type among its entries.
    TFuncaoConfig::CarregaComboTabNome(kTipoVisita, cbTipoVisita, 0, 3);
    pgcVisita->setCurrentIndex(0);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsVisita, {btnGravar, btnExcluir});
    if (SomenteLeitura) {
        // CarregaVisita returns at once while edtCodigo is blank, so the code is written first.
        // With no visits stored the box stays blank and nothing is loaded.
        edtCodigo->setText(cdsVisita->IsEmpty() ? QString() : cdsVisita->FieldByName(QStringLiteral("COD"))->AsString());
        CarregaVisita();
    } else {
        NovaVisita();
    }
}

// Lets another window open a visit for an establishment. Pending work is saved first, and a new
// visit is begun through btnGravarClick.
void TfrmVisita::NovoParaEstabelecimento(int codigoEstabelecimento)
{
    btnGravarClick();
    // If the pending visit was refused, the window still stands on it and is perhaps not
    // inserting. Leaving here keeps the given establishment from being written into a stored
    // visit.
    if (SomenteLeitura || cdsVisita->State() != TDataSetState::dsInsert) return;
    cdsVisita->SetValue(QStringLiteral("ESTAB_COD"), codigoEstabelecimento);
    dbedtCodEstabExit();
}

// The code shown is a forecast: the generator's next value, not taken yet.
void TfrmVisita::NovaVisita()
{
    try {
        // A refused save leaves the clerk on the visit being edited, with the message already
        // shown. Going on would throw that work away in the Cancel below.
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    if (SomenteLeitura || !cdsVisita->Active()) return;
    cdsVisita->Cancel();
    const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("VSVISITA"), false);
    cdsVisita->Insert();
    cdsVisita->SetValue(QStringLiteral("COD"), codigo);
    // The date of the session has priority over the workstation's clock, which serves when no
    // valid session date exists.
    cdsVisita->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    cdsVisita->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Must come before CarregaVisita, which does nothing while this box is blank.
    edtCodigo->setText(QString::number(codigo));
    edtNomeEstab->clear();
    edtNomeFiscal->clear();
    cbTipoVisita->setCurrentIndex(-1);
    // Opens the child datasets for the forecast code, for which normally nothing is stored yet.
    // Empty but open datasets are needed at this point, because the buttons that add list items
    // refuse to work on closed ones.
    CarregaVisita();
    FocaControle(dbedtCodEstab);
}

// Saving is the first step of starting a new visit: NovaVisita stores the pending one without
// asking and then shows an empty form. When the save is refused, the current visit stays on the
// screen.
void TfrmVisita::btnGravarClick() { NovaVisita(); }

// Decides whether the window may leave the current visit. True means nothing is left pending,
// because it was saved, discarded or unchanged; false means a check or the save failed and the
// caller must stay. With Pergunta true the clerk may choose to discard, and with false the changes
// are saved without a question.
bool TfrmVisita::SalvaPendencias(bool Pergunta)
{
    if (!cdsVisita->Active()) return true;
    // 1.
    if (SomenteLeitura) {
        cdsVisita->Cancel();
        return true;
    }
    // 2. A new visit never given an establishment goes with all it generated.
    if (cdsVisita->State() == TDataSetState::dsInsert && cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->IsNull()) {
        cancelaTudo();
        return true;
    }
    // Changes below the visit count even if the visit itself was not touched. Two tests are
    // needed: one finds a row still being edited, the other finds posted rows that have not yet
    // reached the database.
    bool filhos = false;
    for (TClientDataSet* ds : {cdsProcVisita, cdsIrregul, cdsApreensao})
        filhos = filhos || TFuncaoGeral::EmEdicao(ds) || ds->ChangeCount() > 0;
    for (TDocumentoVisita* d : documentos()) filhos = filhos || TFuncaoGeral::EmEdicao(d->cds) || d->cds->ChangeCount() > 0;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsVisita, QStringLiteral("ESTAB_COD"), metaObject()->className(), SomenteLeitura)
        && !filhos)
        return true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // BtnCancelarClick discards the changes and starts a new visit, which calls this method
        // again with Pergunta false, so the question does not come up twice. The callers then move
        // on from that new visit.
        BtnCancelarClick();
        return true;
    }
    // 4.
    if (edtNomeEstab->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento inválido"), dbedtCodEstab);
        return false;
    }
    if (cbTipoVisita->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de visita inválido"), cbTipoVisita);
        return false;
    }
    if (!cdsVisita->FieldByName(QStringLiteral("DATA"))->AsDate().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    return grava();
}

// The single list of the documents, used for loading, saving, cancelling and key handling. It
// returns pointers to members of the window, so they last as long as the window does.
QList<TDocumentoVisita*> TfrmVisita::documentos() { return {&Infracao, &Apreensao, &Advertencia, &Interdicao, &Multa}; }

// Every row hanging from the visit takes its code.
void TfrmVisita::poeCodigoNosFilhos(qint64 codigo)
{
    // The two item lists are left out on purpose: their rows carry the document's code in
    // VISITA2_COD, which does not change with the visit's code.
    QList<TClientDataSet*> filhos{cdsProcVisita};
    for (TDocumentoVisita* d : documentos()) filhos << d->cds;
    for (TClientDataSet* ds : filhos) {
        // A row that already has the code is left alone; editing it would mark an unchanged row as
        // modified. Only the current row is written, which fits these datasets because the window
        // inserts into them only when they are empty.
        if (!ds->Active() || ds->IsEmpty() || ds->Value(QStringLiteral("VISITA_COD")).toLongLong() == codigo) continue;
        ds->Edit();
        ds->SetValue(QStringLiteral("VISITA_COD"), codigo);
        ds->Post();
    }
}

// A new document whose number another workstation stored meanwhile takes
// the next free one of its kind and year; false when the numbers could not be read.
bool TfrmVisita::renumera(QStringList& avisos)
{
    for (TDocumentoVisita* d : documentos()) {
        // Only documents not yet stored are checked. A stored one would find its own row in the
        // query below and be given a new number for no reason.
        if (!d->cds->Active() || d->cds->IsEmpty() || d->cds->UpdateStatus() != TUpdateStatus::usInserted) continue;
        const QVariant ano = d->cds->Value(QStringLiteral("ANO"));
        const QVariant numero = d->cds->Value(QStringLiteral("NUMERO"));
        if (conexao().select(QStringLiteral("select 1 from VSVISITA2 where TIPO = ? and ANO = ? and NUMERO = ?"), {d->Tipo, ano, numero})
                .isEmpty())
            continue;
        // For example, 12/2024 was drawn here, but another workstation stored it and went on to
        // 14: the maximum of 14 gives 15, and the clerk reads that 12/2024 became 15/2024. A kind
        // and year without any rows would give 0 + 1 = 1.
        const QVariant novo = conexao().selectValue(
            QStringLiteral("Select coalesce(max(v2.numero),0) + 1 as ProxNro from vsvisita2 v2 where v2.tipo = ? and v2.ano = ?"),
            {d->Tipo, ano});
        d->cds->Edit();
        d->cds->SetValue(QStringLiteral("NUMERO"), novo);
        d->cds->Post();
        mostraNumero(*d);
        avisos << QStringLiteral("O número %1/%2 de %3 já foi usado por outro usuário. O documento foi gravado com o número %4/%2.")
                      .arg(numero.toString(), ano.toString(), d->Nome, novo.toString());
    }
    return true;
}

// The visit with its process link, documents and lists in one transaction.
// A new visit takes its code from the generator now (the one drawn at a
// failed save again, codes the table holds skipped); everything hanging from
// it follows the code, and the user is told when another workstation took
// the code shown. Document numbers stored elsewhere meanwhile are replaced
// by the next ones, told as well.
bool TfrmVisita::grava()
{
    if (TFuncaoGeral::EmEdicao(cdsVisita)) {
        // qMax turns a negative result into 0, and CarregaVisita reads a stored 0 as "no type
        // chosen".
        cdsVisita->SetValue(QStringLiteral("TIPO_COD"),
                            qMax(0, TFuncaoConfig::CampoTabNome(kTipoVisita, cbTipoVisita->currentText(), QStringLiteral("Seq"))));
    }
    // A visit is new while it is being inserted, and also when an earlier save failed after it had
    // been posted locally. This must be read before CheckBrowseMode below ends the insert state.
    const bool nova = cdsVisita->State() == TDataSetState::dsInsert || cdsVisita->UpdateStatus() == TUpdateStatus::usInserted;
    // Kept apart from codigo, which may change below: the message at the end needs the code the
    // clerk saw.
    const qint64 mostrado = codigoVisita();
    qint64 codigo = mostrado;
    bool outroUsuario = false;
    QStringList avisos;
    try {
        cdsVisita->CheckBrowseMode();
        if (!edtAnoProc->text().isEmpty()) cdsProcVisita->CheckBrowseMode();
        else {
            // No process is shown, so a link row left open or posted is withdrawn and not stored
            // without a year and number.
            cdsProcVisita->Cancel();
            cdsProcVisita->CancelUpdates();
        }
        // A document is stored only once it was generated.
        for (TDocumentoVisita* d : documentos()) {
            if (d->edtAno->text().isEmpty()) {
                // This also drops a row that was opened only by choosing the person in "Autuado":
                // without a generated number it does not count as a document.
                d->cds->Cancel();
                d->cds->CancelUpdates();
            } else {
                d->cds->CheckBrowseMode();
            }
        }
        cdsIrregul->CheckBrowseMode();
        cdsApreensao->CheckBrowseMode();
        // Drawn after the local posts above, so a post that throws there has not used up a code. A
        // stored visit keeps the code it has.
        if (nova) codigo = m_codigoNovo.Toma(mostrado, outroUsuario);
        // Parents come before the rows that point at them: the visit first, the infraction before
        // its irregularities, the seizure before its items. Keep that order when adding a dataset.
        QList<TClientDataSet*> lista{cdsVisita, cdsProcVisita, Infracao.cds, cdsIrregul, Advertencia.cds, Interdicao.cds,
                                     Apreensao.cds, cdsApreensao, Multa.cds};
        // Tries again as long as the failure is a clash over a code or number that can be
        // replaced. Passes 0 to 9 may repeat, so at most eleven attempts are made before the error
        // is reported.
        for (int tentativa = 0;; ++tentativa) {
            // Example: the form showed 120 and 123 was drawn. The visit row is changed to 123
            // first, and the children follow in the next step. On a repeated pass this applies the
            // newly drawn code in the same way.
            if (codigo != codigoVisita()) {
                cdsVisita->Edit();
                cdsVisita->SetValue(QStringLiteral("COD"), codigo);
                cdsVisita->Post();
            }
            poeCodigoNosFilhos(codigo);
            // Repeated in every pass, because a number found free here can be taken before the
            // write. After such a clash the check finds the other row and moves this document to
            // the next number.
            renumera(avisos);
            QList<TClientDataSet*> ativos;
            for (TClientDataSet* ds : lista)
                if (ds->Active()) ativos << ds;
            std::optional<DbError> erro;
            // Keeps the engine's error so that the code below can tell which constraint refused
            // the write. With several errors the last one reported remains.
            auto guarda = [&](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) { erro = e; };
            for (TClientDataSet* ds : ativos) ds->OnReconcileError = guarda;
            const int erros = TClientDataSet::ApplyUpdates(ativos);
            // The handler refers to the local erro, which ends with this pass. Leaving it on the
            // datasets would let a later apply write to a variable that no longer exists.
            for (TClientDataSet* ds : ativos) ds->OnReconcileError = nullptr;
            if (erros == 0) break;
            // Taken meanwhile: a code by a row written without the generator,
            // a number between the check and the write. Tried again.
            if (erro && erro->isUniqueViolation() && tentativa < 10) {
                // Accepts the constraint by its own field or by its name inside the message text,
                // ignoring case, so a clash is recognised when either of the two carries the name.
                auto nomeia = [&](const char* nome) {
                    return erro->constraintName.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0
                        || erro->message().contains(QLatin1String(nome), Qt::CaseInsensitive);
                };
                // The second test is needed because "PK_VSVISITA" is also part of "PK_VSVISITA2":
                // a clash on a document's key would otherwise look like one on the visit's key and
                // draw a new visit code in vain.
                if (nomeia("PK_VSVISITA") && !nomeia("PK_VSVISITA2") && nova) {
                    codigo = m_codigoNovo.Proximo();
                    outroUsuario = true;
                    continue;
                }
                // Nothing is changed here; renumera finds the taken number at the start of the
                // next pass.
                if (nomeia("UNQ_VSVISITA2_NUMERO")) continue;
            }
            // Reached by other errors and after the last attempt. The changes are not discarded,
            // so the visit stays on the form. The recorded text is empty when no handler was given
            // an error.
            registraErro(codigo, erro ? erro->message() : QString());
            TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
            return false;
        }
    } catch (const DbError& e) {
        // Catches errors thrown outside the apply itself, such as those of the queries in
        // renumera.
        registraErro(codigo, e.message());
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
        return false;
    }
    if (codigo != mostrado) edtCodigo->setText(QString::number(codigo));
    // The code can differ from the one shown merely because the generator moved on. That case
    // changes the box without a word; the message is for a code that another user took.
    if (codigo != mostrado && outroUsuario) {
        avisos.prepend(QStringLiteral("O código %1 já foi usado por outro usuário. A visita foi gravada com o código %2.")
                           .arg(mostrado)
                           .arg(codigo));
    }
    // The warnings are gathered and shown in one box after the write has succeeded, so a failed
    // save does not announce numbers that were not stored.
    if (!avisos.isEmpty()) TFuncaoGeral::Mensagem(avisos.join(QLatin1Char('\n')));
    return true;
}

// The error record of the workstation, written anew for each error.
void TfrmVisita::registraErro(qint64 codigo, const QString& mensagem)
{
    QDir().mkpath(TConfigLocal::LogFolder());
    QFile f(QDir(TConfigLocal::LogFolder()).filePath(QStringLiteral("LogErro.txt")));
    // If the file cannot be opened the error goes unrecorded, but the callers still show their own
    // message.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream s(&f);
    s << QLocale().toString(QTime::currentTime(), QLocale::LongFormat) << " Erro em post da tabela estab código " << codigo << '\n'
      << mensagem << '\n';
}

// Sets one field of the visit from a search or a check, entering edit first when needed. A visit
// already being inserted or edited keeps its state and its other values.
void TfrmVisita::preencheVisita(const QString& campo, const QVariant& valor)
{
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    cdsVisita->SetValue(campo, valor);
}

void TfrmVisita::cancelaTudo()
{
    QList<TClientDataSet*> todos{cdsVisita, cdsProcVisita, cdsIrregul, cdsApreensao};
    for (TDocumentoVisita* d : documentos()) todos << d->cds;
    // Two steps per dataset: Cancel drops the row still being edited, CancelUpdates drops what was
    // posted but not applied. The second runs only on open datasets, as the children may not have
    // been opened yet.
    for (TClientDataSet* ds : todos) {
        ds->Cancel();
        if (ds->Active()) ds->CancelUpdates();
    }
}

// Discards the changes of the visit and everything generated for it.
void TfrmVisita::BtnCancelarClick()
{
    cancelaTudo();
    btnGravarClick();
}

// The visit with what hangs from it: unpaid charges, documents with their
// lists and the process link, all or nothing.
void TfrmVisita::btnExcluirClick()
{
    if (SomenteLeitura || edtCodigo->text().trimmed().isEmpty() || !cdsVisita->Active()) return;
    // A visit still being inserted has no row to delete; "Cancelar" is the way to drop it.
    if (cdsVisita->State() == TDataSetState::dsInsert) return;
    const qint64 codigo = codigoVisita();
    try {
        // Asked before the confirmation, so the clerk is not invited to confirm a deletion that
        // would be refused anyway. If the query fails, nothing is deleted.
        if (!conexao().select(QStringLiteral("select c.dtpgto from vscobr c where c.dtpgto is not null and c.VsAlvara = ?"), {codigo})
                 .isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
            return;
        }
    } catch (const DbError&) {
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsVisita->Cancel();
    try {
        auto tr = conexao().startTransaction();
        // A charge paid since the question still refuses.
        if (!tr->select(QStringLiteral("select 1 from VSCOBR where VSALVARA = ? and DTPGTO is not null"), {codigo}).isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
            return;
        }
        // Children go before parents. The item and irregularity rows are found through VSVISITA2,
        // so its rows must still exist when those statements run; deleting the documents first
        // would leave the subqueries empty and the list rows behind. Each statement takes the
        // visit's code as its one parameter.
        for (const char* sql :
             {"delete from VSCOBR where VSALVARA = ?",
              "delete from VSAPREENSAO where VISITA2_COD in (select COD from VSVISITA2 where VISITA_COD = ?)",
              "delete from VSIRREGUL where VISITA2_COD in (select COD from VSVISITA2 where VISITA_COD = ?)",
              "delete from VSVISITA2 where VISITA_COD = ?", "delete from VSPROCESSO2 where VISITA_COD = ?",
              "delete from VSVISITA where COD = ?"})
            tr->execute(QLatin1String(sql), {codigo});
        tr->commit();
    } catch (const DbError& e) {
        registraErro(codigo, e.message());
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
        return;
    }
    // Reloads the visits so that the deleted one leaves the dataset, then clears the children
    // still open for it and starts a new visit.
    cdsVisita->Refresh();
    BtnCancelarClick();
}

// The letters are those sent by the four buttons: F first, P prior, N next, L last. The code box
// is written before CarregaVisita, which depends on it, and an empty table leaves it blank.
void TfrmVisita::navega(const QString& letra)
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsVisita, letra, true);
    edtCodigo->setText(cdsVisita->IsEmpty() ? QString() : cdsVisita->FieldByName(QStringLiteral("COD"))->AsString());
    CarregaVisita();
}

// Shows the visit with this code, or begins a new one when the code is 0, negative or not found.
// Callers settle pending work beforehand, because the Cancel here drops whatever edit is still
// open, including the new visit that a "No" to the save question begins.
void TfrmVisita::localiza(qint64 codigo)
{
    cdsVisita->Cancel();
    if (codigo > 0 && cdsVisita->Locate(QStringLiteral("COD"), codigo)) {
        edtCodigo->setText(QString::number(codigo));
        CarregaVisita();
    } else {
        NovaVisita();
    }
}

// Leaving the box with the code unchanged must do nothing, or tabbing through the form would
// reload the visit; the two tests cover a new visit and one merely being viewed. A visit in edit
// goes on to the save question even with the same code. A blank box reads as 0 and leads to a new
// visit.
void TfrmVisita::edtCodigoExit()
{
    const qint64 codigo = edtCodigo->text().trimmed().toLongLong();
    if (cdsVisita->State() == TDataSetState::dsInsert && codigo == codigoVisita()) return;
    if (!cdsVisita->IsEmpty() && cdsVisita->State() == TDataSetState::dsBrowse && codigo == codigoVisita()) return;
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    localiza(codigo);
}

void TfrmVisita::spbtnPesqVisitaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CodVisita"), QStringLiteral("Visita"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("CodEstab"), QStringLiteral("Estabel."), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 220);
    // The inner join leaves out visits whose establishment does not exist. Pending changes are
    // dealt with after the choice, so closing the search without one leaves the form untouched.
    const QString c = p->Pesquisa(QStringLiteral("Visitas"), QStringLiteral("CodVisita"), QStringLiteral("Nome"),
                                  QStringLiteral("Select vi.cod as CodVisita, es.cod as CodEstab, es.nfantasia as Nome from vsvisita vi"
                                                 " inner join estab es on es.cod = vi.estab_cod order by vi.cod"),
                                  false);
    if (c.isEmpty()) return;
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    localiza(c.toLongLong());
}

// Looks up the establishment of the current visit and shows its name and process. It is called on
// leaving the box, after a search and on loading, so it reads the dataset and does not assume that
// the clerk typed something. With a blank or unknown code it returns with an empty name, which
// SalvaPendencias refuses later.
void TfrmVisita::dbedtCodEstabExit()
{
    edtNomeEstab->clear();
    const QString c = cdsVisita->Active() ? cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    QVector<QVariantList> r;
    try {
        r = conexao().select(QStringLiteral("select nfantasia, dtfim from estab where cod = ?"), {c.toLongLong()});
    } catch (const DbError&) {
        return;
    }
    if (r.isEmpty()) return;
    // An end date means the establishment is closed: the code is taken out again and the focus
    // returns to the box. In read-only mode the stored code stays and only the message appears.
    if (!r.first().value(1).isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento desativado. Verifique a Data de Fim das Atividades. [")
                               + r.first().value(0).toString() + QStringLiteral("]"));
        if (!SomenteLeitura) preencheVisita(QStringLiteral("ESTAB_COD"), QVariant());
        FocaControle(dbedtCodEstab);
        return;
    }
    edtNomeEstab->setText(r.first().value(0).toString());
    edtAnoProc->clear();
    edtNumProc->clear();
    if (cdsProcVisita->Active() && !cdsProcVisita->IsEmpty()) {
        edtAnoProc->setText(cdsProcVisita->FieldByName(QStringLiteral("ANO"))->AsString());
        edtNumProc->setText(cdsProcVisita->FieldByName(QStringLiteral("NUMERO"))->AsString());
    }
}

// An unknown inspector code or a failed query just leaves the name blank. Unlike the
// establishment, the inspector is not among the checks made before saving.
void TfrmVisita::dbedtFiscalExit()
{
    edtNomeFiscal->clear();
    const QString c = cdsVisita->Active() ? cdsVisita->FieldByName(QStringLiteral("FISCAL_COD"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(QStringLiteral("Select nome, Matricula from funcionarios where cod = ?"), {c.toLongLong()});
        if (!r.isEmpty()) edtNomeFiscal->setText(r.first().value(0).toString());
    } catch (const DbError&) {
    }
}

void TfrmVisita::spbtnPesqEstabClick()
{
    if (SomenteLeitura) return;
    TfrmPesqEstabelec p(this);
    const QString c = p.Pesquisa();
    if (c.isEmpty()) return;
    preencheVisita(QStringLiteral("ESTAB_COD"), c.toInt());
    // Setting the field from code causes no focus change, so the exit handler is called by hand to
    // fetch the name and check that the establishment is still active.
    dbedtCodEstabExit();
    FocaControle(dbedtData);
}

void TfrmVisita::spbtnPesqFiscalClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fiscal"), QStringLiteral("E"), 230);
    p->AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("Matricula"), QStringLiteral("E"), 80);
    const QString c = p->Pesquisa(QStringLiteral("Fiscal"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select distinct Cod, Nome, Matricula from FUNCIONARIOS order by nome"), false);
    if (c.isEmpty()) return;
    preencheVisita(QStringLiteral("FISCAL_COD"), c.toLongLong());
    dbedtFiscalExit();
    FocaControle(cbTipoVisita);
}

void TfrmVisita::spbtnPesqProcessoClick()
{
    if (SomenteLeitura) return;
    const QString estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed();
    if (estab.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento deve ser preenchido para pesquisar processo"), dbedtCodEstab);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Numero"), QStringLiteral("Número"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("DtInic"), QStringLiteral("Início"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Status do Processo"), QStringLiteral("E"), 150);
    // The key carries the year with the number: numbers of two years may meet.
    p->Parametros = {estab.toLongLong()};
    const QString chave = p->Pesquisa(
        QStringLiteral("Processo"), QStringLiteral("Chave"), QStringLiteral("Nome"),
        QStringLiteral("Select pr.ano || '/' || pr.numero as Chave, pr.ano, pr.numero, pr.dtinic, tn.nome from vsprocesso pr"
                       " left join tab_nome tn on tn.seq = pr.status where pr.estab_cod = ? order by pr.dtinic desc"),
        false);
    const QStringList partes = chave.split(QLatin1Char('/'));
    // The key has the form "2024/15" and splits into year and number. Closing the search without a
    // choice gives an empty key, which splits into one part and ends here.
    if (partes.size() != 2) return;
    if (!cdsProcVisita->Active()) abreFilhos(codigoVisita());
    // The form holds one process per visit, so an existing link is changed and no second row is
    // added.
    if (cdsProcVisita->IsEmpty()) cdsProcVisita->Insert();
    else if (!TFuncaoGeral::EmEdicao(cdsProcVisita)) cdsProcVisita->Edit();
    cdsProcVisita->SetValue(QStringLiteral("ANO"), partes[0].toInt());
    cdsProcVisita->SetValue(QStringLiteral("NUMERO"), partes[1].toInt());
    cdsProcVisita->SetValue(QStringLiteral("VISITA_COD"), codigoVisita());
    cdsProcVisita->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    edtAnoProc->setText(partes[0]);
    edtNumProc->setText(partes[1]);
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    FocaControle(dbmmObsv);
}

void TfrmVisita::spbtnCriaProcessoClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmProcesso"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
    const QString estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed();
    // The cast gives null when the window is not found or does not accept an establishment, and
    // the step is then skipped. A blank establishment is passed as 0.
    if (auto* janela = dynamic_cast<IRecebeEstabelecimento*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmProcesso"))))
        janela->NovoParaEstabelecimento(estab.toInt());
}

// Reopens everything that hangs from a visit. The documents must be open before the two lists,
// whose parameter is the code of the infraction or of the seizure. Errors are left to the caller.
void TfrmVisita::abreFilhos(qint64 codigo)
{
    cdsProcVisita->Close();
    cdsProcVisita->SetParams({codigo});
    cdsProcVisita->Open();
    for (TDocumentoVisita* d : documentos()) {
        d->cds->Close();
        d->cds->SetParams({codigo, d->Tipo});
        d->cds->Open();
    }
    auto codigoDoc = [](TDocumentoVisita& d) {
        // With no document the list is opened for -1, a code meant to match no row. It is then
        // empty but active, so items can be added once the document has been generated without
        // reopening the list.
        return d.cds->IsEmpty() ? QVariant(-1) : d.cds->Value(QStringLiteral("COD"));
    };
    cdsApreensao->Close();
    cdsApreensao->SetParams({codigoDoc(Apreensao)});
    cdsApreensao->Open();
    cdsIrregul->Close();
    cdsIrregul->SetParams({codigoDoc(Infracao)});
    cdsIrregul->Open();
}

// Fills the unbound parts of the form for the visit cdsVisita stands on: names, document numbers,
// total and type. The bound boxes follow the dataset by themselves. If the children cannot be
// opened it stops before touching the rest.
void TfrmVisita::CarregaVisita()
{
    if (edtCodigo->text().trimmed().isEmpty() || !cdsVisita->Active()) return;
    try {
        abreFilhos(codigoVisita());
    } catch (const DbError&) {
        return;
    }
    // Cleared here because dbedtCodEstabExit returns before its own clearing when the visit has no
    // valid establishment, and the process of the previous visit would stay on the screen.
    edtAnoProc->clear();
    edtNumProc->clear();
    dbedtCodEstabExit();
    dbedtFiscalExit();
    for (TDocumentoVisita* d : documentos()) {
        mostraNumero(*d);
        AutorExit(*d);
    }
    CalculaTotal();
    const QString seq = cdsVisita->FieldByName(QStringLiteral("TIPO_COD"))->AsString();
    // Both an empty and a 0 TIPO_COD mean no type. The combo is then left without a selection,
    // which SalvaPendencias later refuses.
    if (seq.isEmpty() || seq == QLatin1String("0")) cbTipoVisita->setCurrentIndex(-1);
    else TFuncaoConfig::SelecionaComboTabNome(cbTipoVisita, kTipoVisita, seq, QString());
}

// ---------------------------------------------------------------- documents

TfrmVisita::~TfrmVisita() = default;

// Builds the dataset, the boxes and the connections of one document kind and stores them in d. The
// lambdas keep a pointer to d, so it must live as long as the window, as its member structures do.
// Without testemunhas the witness boxes and both memos are not created, and code that touches them
// has to test for null.
void TfrmVisita::montaDocumento(TDocumentoVisita& d, QWidget* pai, const char* sufixo, const QString& tipo, const QString& nome,
                                const QString& titulo, const QString& gerar, const QString& imprimir, bool testemunhas, bool rgs)
{
    d.Tipo = tipo;
    d.Nome = nome;
    const QString suf = QLatin1String(sufixo);
    d.cds = new TClientDataSet(this, QStringLiteral("cds") + suf);
    // The five kinds share the table VSVISITA2 and differ by TIPO, so each dataset is opened with
    // the visit's code and its own kind.
    d.cds->CommandText = QStringLiteral(
        "select COD, VISITA_COD, TIPO, ANO, NUMERO, CONTATO_COD, DISP_LEGAL, OBSV, TEST1_NOME, TEST2_NOME, TEST1_RG, TEST2_RG, "
        "HORA, ARTIGO, DEPOS1_NOME, DEPOS1_RG from VSVISITA2 where VISITA_COD = ? and TIPO = ?");
    d.cds->SetKeyFields({QStringLiteral("COD")});
    d.cds->Tag = 3;
    if (dmConexao) d.cds->SetConnection(&conexao());
    QWidget* caixa = titulo.isEmpty() ? new QWidget(pai) : new QGroupBox(titulo, pai);
    // Joins prefix and suffix: "edtAno" with "Infr" gives "edtAnoInfr". The result is a temporary
    // whose constData() stays valid until the end of the full call, so the pointer must not be
    // kept beyond it.
    auto nomeDe = [&](const char* prefixo) { return (QLatin1String(prefixo) + suf).toLatin1(); };
    d.edtAno = componente<QLineEdit>(caixa, nomeDe("edtAno").constData());
    d.edtNumero = componente<QLineEdit>(caixa, nomeDe("edtNumero").constData());
    for (QLineEdit* e : {d.edtAno, d.edtNumero}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(70);
    }
    d.btnGerar = botao<QPushButton>(caixa, nomeDe("btnGerar").constData(), gerar);
    d.btnImprimir = botao<QPushButton>(caixa, nomeDe("btnImpr").constData(), imprimir);
    d.btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    d.dbedtAutor = componente<QLineEdit>(caixa, nomeDe("dbedtAutor").constData());
    d.dbedtAutor->setMaximumWidth(80);
    Vigilancia::SoDigitos(d.dbedtAutor, 9);
    d.edtNomeAutor = componente<QLineEdit>(caixa, nomeDe("edtNomeAutor").constData());
    d.edtNomeAutor->setReadOnly(true);
    d.edtNomeAutor->setFocusPolicy(Qt::NoFocus);
    d.spbtnPesqAutor = botao<QToolButton>(caixa, nomeDe("spbtnPesqAutor").constData(), QStringLiteral("..."));
    d.spbtnCriaAutor = botao<QToolButton>(caixa, nomeDe("spbtnCriaAutor").constData(), QStringLiteral("+"));
    d.spbtnCriaAutor->setToolTip(QStringLiteral("Inclusão de Itens de Vulnerabilidade"));
    for (QToolButton* b : {d.spbtnPesqAutor, d.spbtnCriaAutor}) b->setFocusPolicy(Qt::NoFocus);
    auto* g = new QGridLayout(caixa);
    int l = 0;
    auto* h = new QHBoxLayout;
    h->addWidget(d.edtAno);
    h->addWidget(new QLabel(QStringLiteral("/"), caixa));
    h->addWidget(d.edtNumero);
    h->addWidget(d.btnGerar);
    h->addWidget(d.btnImprimir);
    h->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Ano/Número:"), caixa), l, 0);
    g->addLayout(h, l++, 1);
    auto* ha = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{d.dbedtAutor, d.spbtnPesqAutor, d.spbtnCriaAutor, d.edtNomeAutor}) ha->addWidget(w);
    g->addWidget(rotulo(QStringLiteral("Autuado:"), d.dbedtAutor, caixa), l, 0);
    g->addLayout(ha, l++, 1);
    DataBinding::bindEdit(d.dbedtAutor, d.cds, QStringLiteral("CONTATO_COD"));
    d.dbedtAutor->installEventFilter(this);
    if (testemunhas) {
        d.dbedtTest1 = componente<QLineEdit>(caixa, nomeDe("dbedtTest1").constData());
        d.dbedtTest2 = componente<QLineEdit>(caixa, nomeDe("dbedtTest2").constData());
        auto* ht = new QHBoxLayout;
        ht->addWidget(d.dbedtTest1);
        if (rgs) {
            d.dbedtRGTest1 = componente<QLineEdit>(caixa, nomeDe("dbedtRGTest1").constData());
            ht->addWidget(rotulo(QStringLiteral("RG Test.1.:"), d.dbedtRGTest1, caixa));
            ht->addWidget(d.dbedtRGTest1);
        }
        g->addWidget(rotulo(QStringLiteral("Testemunha 1:"), d.dbedtTest1, caixa), l, 0);
        g->addLayout(ht, l++, 1);
        auto* ht2 = new QHBoxLayout;
        ht2->addWidget(d.dbedtTest2);
        if (rgs) {
            d.dbedtRGTest2 = componente<QLineEdit>(caixa, nomeDe("dbedtRGTest2").constData());
            ht2->addWidget(rotulo(QStringLiteral("RG Test.2.:"), d.dbedtRGTest2, caixa));
            ht2->addWidget(d.dbedtRGTest2);
        }
        g->addWidget(rotulo(QStringLiteral("Testemunha 2:"), d.dbedtTest2, caixa), l, 0);
        g->addLayout(ht2, l++, 1);
        d.dbmmDispLegal = componente<QPlainTextEdit>(caixa, nomeDe("dbmmDispLegal").constData());
        d.dbmmObsv = componente<QPlainTextEdit>(caixa, nomeDe("dbmmObsv").constData());
        for (QPlainTextEdit* m : {d.dbmmDispLegal, d.dbmmObsv}) m->setMaximumHeight(60);
        g->addWidget(rotulo(QStringLiteral("Disposit. Legal"), d.dbmmDispLegal, caixa), l, 0, Qt::AlignTop);
        g->addWidget(d.dbmmDispLegal, l++, 1);
        g->addWidget(rotulo(QStringLiteral("Observ."), d.dbmmObsv, caixa), l, 0, Qt::AlignTop);
        g->addWidget(d.dbmmObsv, l++, 1);
        DataBinding::bindEdit(d.dbedtTest1, d.cds, QStringLiteral("TEST1_NOME"));
        DataBinding::bindEdit(d.dbedtTest2, d.cds, QStringLiteral("TEST2_NOME"));
        if (rgs) {
            DataBinding::bindEdit(d.dbedtRGTest1, d.cds, QStringLiteral("TEST1_RG"));
            DataBinding::bindEdit(d.dbedtRGTest2, d.cds, QStringLiteral("TEST2_RG"));
        }
        DataBinding::bindMemo(d.dbmmDispLegal, d.cds, QStringLiteral("DISP_LEGAL"));
        DataBinding::bindMemo(d.dbmmObsv, d.cds, QStringLiteral("OBSV"));
    }
    static_cast<QBoxLayout*>(pai->layout())->addWidget(caixa);
    TDocumentoVisita* p = &d;
    connect(d.btnGerar, &QPushButton::clicked, this, [this, p] { GeraDocumento(*p); });
    connect(d.btnImprimir, &QPushButton::clicked, this, [this, p] { ImprimeDocumento(*p); });
    connect(d.btnImprimir, &QWidget::customContextMenuRequested, this, [this, p](const QPoint& pos) {
        // The five documents share one popup menu, so it is rebuilt for the clicked button right
        // before it is shown; otherwise it would still offer the models of the previous one.
        popupGeradorPopup(p->btnImprimir);
        popupGerador->popup(p->btnImprimir->mapToGlobal(pos));
    });
    connect(d.spbtnPesqAutor, &QToolButton::clicked, this, [this, p] { PesquisaAutor(*p); });
    connect(d.spbtnCriaAutor, &QToolButton::clicked, this, [this] {
        // Read before the other window opens, so that window can be brought to the establishment
        // of this visit, where its contacts belong. If it is not found, nothing more happens.
        const int estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsInteger();
        TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
        if (auto* e = dynamic_cast<TfrmEstabelecimento*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmEstabelecimento"))))
            e->MostraEstabelecimento(estab);
    });
}

// Copies year and number from the dataset to the read-only boxes. Other methods take these boxes
// as the sign that a document was generated, so this must run after each change of the number. A
// row whose NUMERO is still null, as when only the person was chosen, shows blank and counts as
// not generated.
void TfrmVisita::mostraNumero(TDocumentoVisita& d)
{
    const bool tem = d.cds->Active() && !d.cds->IsEmpty() && !d.cds->FieldByName(QStringLiteral("NUMERO"))->IsNull();
    d.edtAno->setText(tem ? d.cds->FieldByName(QStringLiteral("ANO"))->AsString() : QString());
    d.edtNumero->setText(tem ? d.cds->FieldByName(QStringLiteral("NUMERO"))->AsString() : QString());
    if (&d == &Infracao) edtAutoInfracao->setText(tem ? d.edtAno->text() + QStringLiteral(" / ") + d.edtNumero->text() : QString());
}

// The next number of the kind in the year of the visit's date: read here,
// checked again when the visit is saved.
void TfrmVisita::GeraDocumento(TDocumentoVisita& d)
{
    if (SomenteLeitura || !cdsVisita->Active()) return;
    if (!d.edtNumero->text().isEmpty()) {
        TFuncaoGeral::Mensagem(d.Nome + QStringLiteral(" já foi gerada"));
        return;
    }
    // A warning or an interdiction refers to an infraction, so that number must exist first,
    // though it need not be saved yet.
    if ((&d == &Advertencia || &d == &Interdicao) && Infracao.edtNumero->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Auto de Infração não informado"));
        return;
    }
    const QDate data = cdsVisita->FieldByName(QStringLiteral("DATA"))->AsDate();
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return;
    }
    try {
        // With 14 as the highest number of this kind and year the result is 15; without rows
        // coalesce turns null into 0 and the first number is 1. The number is not reserved, so two
        // workstations may read the same one until one of them saves.
        const QVariant numero = conexao().selectValue(
            QStringLiteral("Select coalesce(max(v2.numero),0) + 1 as ProxNro from vsvisita2 v2 where v2.tipo = ? and v2.ano = ?"),
            {d.Tipo, data.year()});
        if (!d.cds->Active()) {
            d.cds->SetParams({codigoVisita(), d.Tipo});
            d.cds->Open();
        }
        // Choosing the person first has already opened a row without a number. That row is
        // completed here, and an insert happens only when there is none.
        if (!TFuncaoGeral::EmEdicao(d.cds)) {
            if (d.cds->IsEmpty()) d.cds->Insert();
            else d.cds->Edit();
        }
        d.cds->SetValue(QStringLiteral("ANO"), data.year());
        d.cds->SetValue(QStringLiteral("NUMERO"), numero);
        d.cds->SetValue(QStringLiteral("VISITA_COD"), codigoVisita());
        // Taken from the generator at once and not forecast: irregularities and seized items need
        // this code in VISITA2_COD before the visit is saved.
        d.cds->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("VSVISITA2"), true));
        d.cds->SetValue(QStringLiteral("TIPO"), d.Tipo);
        d.cds->Post();
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSVISITA2"));
        return;
    }
    mostraNumero(d);
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
}

// Saves the visit without asking and then prints, because the report receives nothing but the
// visit's code. A refused save stops the printing.
void TfrmVisita::ImprimeDocumento(TDocumentoVisita& d)
{
    if (d.edtNumero->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Número não foi gerado"), d.btnImprimir);
        return;
    }
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    // The window's and the button's object names, for example "frmVisita" and "btnImprInfr", are
    // passed to identify what to print, so renaming either changes that call. The code is read
    // after the save, which may have replaced it.
    ReportGenerator()->Imprimir(objectName(), d.btnImprimir->objectName(), QString(), {QStringLiteral("CODIGO")},
                                {codigoVisita()});
}

void TfrmVisita::popupGeradorPopup(QPushButton* botao)
{
    botao->setFocus();
    popupGerador->clear();
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, popupGerador, botao);
}

// Shows the name of the contact in the document's CONTATO_COD. A blank or unknown code, or a
// failed query, leaves the name empty without a message.
void TfrmVisita::AutorExit(TDocumentoVisita& d)
{
    d.edtNomeAutor->clear();
    if (!d.cds->Active() || d.cds->IsEmpty()) return;
    const QString c = d.cds->FieldByName(QStringLiteral("CONTATO_COD"))->AsString().trimmed();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(QStringLiteral("Select Nome from Contato where cod = ?"), {c.toLongLong()});
        if (!r.isEmpty()) d.edtNomeAutor->setText(r.first().value(0).toString());
    } catch (const DbError&) {
    }
}

// Offers only the contacts of the visit's establishment, which therefore has to be chosen first.
// The row opened here may precede the document's number; it stays in edit until GeraDocumento
// completes it, or is dropped by grava.
void TfrmVisita::PesquisaAutor(TDocumentoVisita& d)
{
    if (SomenteLeitura) return;
    const QString estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed();
    if (estab.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digitar o Codigo do Estabelecimento"), dbedtCodEstab);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 55);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Contato"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("Fone"), QStringLiteral("Telefone"), QStringLiteral("C"), 70);
    p->Parametros = {estab.toLongLong()};
    const QString c = p->Pesquisa(QStringLiteral("Contato"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select c.Cod, c.nome, c.fone, c.Celular from contato c where c.estab_cod = ? order by c.Nome"),
                                  false);
    if (c.isEmpty()) return;
    if (!d.cds->Active()) {
        d.cds->SetParams({codigoVisita(), d.Tipo});
        d.cds->Open();
    }
    if (!TFuncaoGeral::EmEdicao(d.cds)) {
        if (d.cds->IsEmpty()) d.cds->Insert();
        else d.cds->Edit();
    }
    d.cds->SetValue(QStringLiteral("CONTATO_COD"), c.toLongLong());
    AutorExit(d);
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    // The fine has no legal provision memo, so its pointer is null and the focus goes to the
    // amount of the fine.
    FocaControle(d.dbmmDispLegal ? static_cast<QWidget*>(d.dbmmDispLegal) : dbedtTxMulta);
}

// ---------------------------------------------------------------- lists

void TfrmVisita::edtCodIrregExit()
{
    // The previous result is wiped before the lookup, so a blank, unknown or failed code cannot
    // leave an old name or key to be added by mistake. Leaving the box again also reloads the
    // catalogue value over one typed by hand.
    edtNomeIrreg->clear();
    edtValorIrreg->clear();
    m_seqIrreg = 0;
    const QString c = edtCodIrreg->text().trimmed();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(
            QStringLiteral("select n.SEQ, n.NOME, n.VALOR from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                           "where n.ATIVO = 'S' and upper(t.NOME) = 'IRREGULARIDADE' and n.COD = ?"),
            {c.toLongLong()});
        // The code must match exactly one active entry of the irregularity type. If two entries
        // share a code it is treated as not found, since there would be no telling which SEQ to
        // store.
        if (r.size() != 1) return;
        m_seqIrreg = r.first().value(0).toLongLong();
        edtNomeIrreg->setText(r.first().value(1).toString());
        edtValorIrreg->setText(valorTexto(r.first().value(2).toDouble()));
    } catch (const DbError&) {
    }
}

void TfrmVisita::spbtnPesqIrregClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Irregularidade"), QStringLiteral("E"), 240);
    p->AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("D"), 60);
    const QString c = p->Pesquisa(QStringLiteral("Irregularidade"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select n.cod, n.nome, n.valor from tab_nome n inner join tab_tipo t "
                                                 " on t.cod = n.tab_tipo_cod  where n.ativo = 'S' and Upper(t.nome) = "
                                                 "'IRREGULARIDADE' order by n.Ordem, n.Nome"),
                                  false);
    if (c.isEmpty()) return;
    edtCodIrreg->setText(c);
    edtCodIrregExit();
    FocaControle(btnMaisIrreg);
}

void TfrmVisita::btnMaisIrregClick()
{
    // An empty name means the typed code was not resolved, and m_seqIrreg then holds no usable
    // key.
    if (SomenteLeitura || edtNomeIrreg->text().isEmpty() || !cdsIrregul->Active()) return;
    const int iCod = cdsIrregul->FieldByName(QStringLiteral("CODIGO"))->Index();
    // Looks through the rows in the dataset, including those not yet saved, so the same
    // irregularity cannot be added twice before a save either.
    for (int i = 0; i < cdsIrregul->RecordCount(); ++i)
        if (cdsIrregul->RowValue(i, iCod).toString() == edtCodIrreg->text().trimmed()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Irregularidade já inserida"), edtCodIrreg);
            return;
        }
    // The new row needs the infraction's code in VISITA2_COD, which exists only after
    // GeraDocumento has run.
    if (Infracao.cds->IsEmpty() || Infracao.cds->FieldByName(QStringLiteral("COD"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Infração não foi gerada"));
        return;
    }
    try {
        const qint64 cod = TFuncaoGeral::ValorGenerator(QStringLiteral("VSIRREGUL"), true);
        cdsIrregul->Append();
        cdsIrregul->SetValue(QStringLiteral("COD"), cod);
        cdsIrregul->SetValue(QStringLiteral("VISITA2_COD"), Infracao.cds->Value(QStringLiteral("COD")));
        // The SEQ is what gets stored. CODIGO and NOME below are set so that the grid can show the
        // row at once; SoColunasDaTabela keeps them out of the write.
        cdsIrregul->SetValue(QStringLiteral("IRREGUL_COD"), m_seqIrreg);
        cdsIrregul->SetValue(QStringLiteral("CODIGO"), edtCodIrreg->text().trimmed().toLongLong());
        cdsIrregul->SetValue(QStringLiteral("NOME"), edtNomeIrreg->text());
        cdsIrregul->SetValue(QStringLiteral("VALOR"), textoValor(edtValorIrreg->text()));
        cdsIrregul->SetValue(QStringLiteral("USUARIO_COD"), usuario());
        cdsIrregul->Post();
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSIRREGUL"));
        return;
    }
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    CalculaTotal();
    edtCodIrreg->clear();
    edtNomeIrreg->clear();
    edtValorIrreg->clear();
    FocaControle(edtCodIrreg);
}

// The removal reaches the database with the next save, taking the unpaid
// charge of the irregularity with it; a paid one keeps it in the list.
void TfrmVisita::btnMenosIrregClick()
{
    if (SomenteLeitura || !cdsIrregul->Active() || cdsIrregul->IsEmpty()) return;
    const QModelIndex i = dbgIrregul->currentIndex();
    // Grid rows count from 0 and records from 1, so row 2 is record 3. Without a selected row the
    // dataset's current record is the one removed.
    if (i.isValid()) cdsIrregul->SetRecNo(i.row() + 1);
    // A row added since the last save is not in the database, so it can have no charge and needs
    // no query. For a stored one a failed query counts as a refusal.
    if (cdsIrregul->UpdateStatus() != TUpdateStatus::usInserted) {
        try {
            if (!conexao().select(QStringLiteral("select 1 from VSCOBR where VSALVARA = ? and VSIRREG = ? and DTPGTO is not null"),
                                  {codigoVisita(), cdsIrregul->Value(QStringLiteral("COD"))})
                     .isEmpty()) {
                TFuncaoGeral::Mensagem(QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
                return;
            }
        } catch (const DbError&) {
            return;
        }
    }
    cdsIrregul->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    CalculaTotal();
}

void TfrmVisita::btnMaisProdutoClick()
{
    const QString nome = edtNomeProduto->text().trimmed();
    if (SomenteLeitura || nome.isEmpty() || !cdsApreensao->Active()) return;
    const int iNome = cdsApreensao->FieldByName(QStringLiteral("NOME"))->Index();
    // Products have no catalogue code, so the trimmed name identifies them: "Queijo" and "queijo"
    // count as the same item.
    for (int i = 0; i < cdsApreensao->RecordCount(); ++i)
        if (cdsApreensao->RowValue(i, iNome).toString().compare(nome, Qt::CaseInsensitive) == 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Item / Produto já inserido"), edtNomeProduto);
            return;
        }
    if (Apreensao.cds->IsEmpty() || Apreensao.cds->FieldByName(QStringLiteral("COD"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Apreensão não foi gerada"));
        return;
    }
    try {
        const qint64 cod = TFuncaoGeral::ValorGenerator(QStringLiteral("VSAPREENSAO"), true);
        cdsApreensao->Append();
        cdsApreensao->SetValue(QStringLiteral("COD"), cod);
        cdsApreensao->SetValue(QStringLiteral("VISITA2_COD"), Apreensao.cds->Value(QStringLiteral("COD")));
        cdsApreensao->SetValue(QStringLiteral("NOME"), nome);
        // Stored as the text typed, up to 20 characters, so a quantity with its unit such as "2
        // kg" is kept as it is. No number is checked or calculated from it.
        cdsApreensao->SetValue(QStringLiteral("QUANT"), edtQuantProduto->text().trimmed());
        cdsApreensao->SetValue(QStringLiteral("USUARIO_COD"), usuario());
        cdsApreensao->Post();
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSAPREENSAO"));
        return;
    }
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    edtNomeProduto->clear();
    edtQuantProduto->clear();
    FocaControle(edtNomeProduto);
}

void TfrmVisita::btnMenosProdutoClick()
{
    if (SomenteLeitura || !cdsApreensao->Active() || cdsApreensao->IsEmpty()) return;
    const QModelIndex i = dbgApreensao->currentIndex();
    if (i.isValid()) cdsApreensao->SetRecNo(i.row() + 1);
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Removes the row from the dataset only; the database follows at the next save, and "Cancelar"
    // before that brings the item back.
    cdsApreensao->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
}

// Adds the fine and the irregularity values for display; nothing is stored from it. A fine of 50
// with irregularities of 100.5 and 20 gives 170.5, shown as "170,50". It has to be called again
// after each change of the list or of the fine, since nothing else refreshes the box.
void TfrmVisita::CalculaTotal()
{
    double total = cdsVisita->Active() && !cdsVisita->IsEmpty() ? cdsVisita->FieldByName(QStringLiteral("TXMULTA"))->AsFloat() : 0.0;
    if (cdsIrregul->Active()) {
        const int iValor = cdsIrregul->FieldByName(QStringLiteral("VALOR"))->Index();
        for (int i = 0; i < cdsIrregul->RecordCount(); ++i) total += cdsIrregul->RowValue(i, iValor).toDouble();
    }
    edtTotal->setText(valorTexto(total));
}
