/*
 * Lets the user pick a municipality and a neighbourhood and lists each street found there with the
 * sum of the registers that use it. A code reaches its field by typing or through the search
 * buttons, and both ways end in the same exit methods, which look up the name. btnConsultarClick
 * checks the neighbourhood, hands both codes to cdsRuas as parameters and opens it; the SQL text
 * is supplied at that moment by the BeforeOpen hook. The grid reads cdsRuas through a model, and
 * the total is filled in after the query has run.
 */
#include "URuasdoBairro.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRuasdoBairro);

TfrmRuasdoBairro::TfrmRuasdoBairro(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRuasdoBairro"));
    setWindowTitle(QStringLiteral("Ruas do Bairro"));
    resize(560, 465);
    cdsRuas = new TClientDataSet(this, QStringLiteral("cdsRuas"));
    // The query text is set each time the dataset is about to open, so btnConsultarClick only has
    // to supply the parameters.
    cdsRuas->BeforeOpen = [this](TClientDataSet& ds) { cdsRuasBeforeOpen(ds); };

    edtCodCidade = componente<QLineEdit>(this, "edtCodCidade");
    edtCodCidade->setMaximumWidth(80);
    spbtnPesqCidade = botao<QToolButton>(this, "spbtnPesqCidade", QStringLiteral("..."));
    spbtnPesqCidade->setToolTip(QStringLiteral("Pesquisa Municípios"));
    edtNomeCidade = componente<QLineEdit>(this, "edtNomeCidade");
    edtNomeCidade->setReadOnly(true);
    edtNomeCidade->setFocusPolicy(Qt::NoFocus);
    edtCodBairro = componente<QLineEdit>(this, "edtCodBairro");
    edtCodBairro->setMaximumWidth(80);
    spbtnPesqBairro = botao<QToolButton>(this, "spbtnPesqBairro", QStringLiteral("..."));
    edtNomeBairro = componente<QLineEdit>(this, "edtNomeBairro");
    edtNomeBairro->setReadOnly(true);
    edtNomeBairro->setFocusPolicy(Qt::NoFocus);
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setReadOnly(true);
    edtQuant->setMaximumWidth(80);
    dbgrdRuas = componente<QTableView>(this, "dbgrdRuas");
    auto* modelo = new TDataSetModel(cdsRuas, dbgrdRuas);
    // The field names must match the column aliases of the query in cdsRuasBeforeOpen; the second
    // list holds their headings, in the same order.
    modelo->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME_RUAS"), QStringLiteral("CADASTROS")},
                       {QStringLiteral("Código"), QStringLiteral("Nome da Rua"), QStringLiteral("Cadastros")});
    dbgrdRuas->setModel(modelo);
    dbgrdRuas->horizontalHeader()->setStretchLastSection(true);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    for (QLineEdit* e : {edtCodCidade, edtCodBairro}) TFuncaoGeral::SomenteNumeros(e, false);
    auto* grade = new QGridLayout;
    auto* linhaCidade = new QHBoxLayout;
    linhaCidade->addWidget(edtCodCidade);
    linhaCidade->addWidget(spbtnPesqCidade);
    linhaCidade->addWidget(edtNomeCidade);
    auto* linhaBairro = new QHBoxLayout;
    linhaBairro->addWidget(edtCodBairro);
    linhaBairro->addWidget(spbtnPesqBairro);
    linhaBairro->addWidget(edtNomeBairro);
    linhaBairro->addWidget(btnConsultar);
    grade->addWidget(rotulo(QStringLiteral("Munic:"), edtCodCidade, this, QStringLiteral("lblCidade")), 0, 0);
    grade->addLayout(linhaCidade, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Bairro:"), edtCodBairro, this, QStringLiteral("lblBairro")), 1, 0);
    grade->addLayout(linhaBairro, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(dbgrdRuas, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(QStringLiteral("Quantidade:"), edtQuant, this, QStringLiteral("lblQuant")));
    rodape->addWidget(edtQuant);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);

    // Only the two code fields are watched: eventFilter tells them apart by pointer and turns
    // leaving them into a name lookup and F2 into a search.
    for (QLineEdit* e : {edtCodCidade, edtCodBairro}) e->installEventFilter(this);
    connect(spbtnPesqCidade, &QToolButton::clicked, this, &TfrmRuasdoBairro::spbtnPesqCidadeClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmRuasdoBairro::spbtnPesqBairroClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmRuasdoBairro::btnConsultarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRuasdoBairro::btnFecharClick);
}

// Leaving a code field refreshes its name, but only when SaidaReal accepts the focus event. The
// focus event is still passed on to the base class, while F2 is consumed here after it has clicked
// the matching search button, so the field itself never receives that key.
bool TfrmRuasdoBairro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodCidade || watched == edtCodBairro) {
        if (event->type() == QEvent::FocusOut && SaidaReal(event))
            watched == edtCodCidade ? edtCodCidadeExit() : edtCodBairroExit();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            (watched == edtCodCidade ? spbtnPesqCidade : spbtnPesqBairro)->click();
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRuasdoBairro::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    edtCodCidade->setText(dmConexao ? dmConexao->PrefeituraCidade : QString());
    edtNomeCidade->setText(dmConexao ? dmConexao->NomeCidade : QString());
}

namespace {
// Returns the name for a typed code. Blank or non-numeric text fails the conversion and gives an
// empty string without a query, which is how clearing a code also clears the name beside it.
QString nomePorCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    return ok ? dmConexao->SQLConexao.selectValue(sql, {n}).toString() : QString();
}
} // namespace

void TfrmRuasdoBairro::edtCodCidadeExit()
{
    edtNomeCidade->setText(nomePorCodigo(QStringLiteral("select NOME_CIDADES from CIDADES where CODI_CIDADES = ?"),
                                         edtCodCidade->text()));
}

void TfrmRuasdoBairro::edtCodBairroExit()
{
    edtNomeBairro->setText(nomePorCodigo(QStringLiteral("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?"),
                                         edtCodBairro->text()));
}

void TfrmRuasdoBairro::spbtnPesqCidadeClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCidade"), false, edtCodCidade, nullptr);
    // The search leaves its result in the shared PesqGenerica object. An empty key means nothing
    // was chosen, and the code and name already on the form stay as they are.
    const QString codigo = PesqGenerica()->ChaveRetorno;
    if (codigo.isEmpty()) return;
    edtCodCidade->setText(codigo);
    // Setting the text from code does not make the field lose focus, so the name lookup has to be
    // called by hand.
    edtCodCidadeExit();
    FocaControle(edtCodBairro);
}

void TfrmRuasdoBairro::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, edtCodBairro, nullptr);
    const QString codigo = PesqGenerica()->ChaveRetorno;
    if (codigo.isEmpty()) return;
    edtCodBairro->setText(codigo);
    edtCodBairroExit();
    FocaControle(btnConsultar);
}

// Every register that holds an address, as (municipality, neighbourhood,
// street) triples; establishments and health units have no municipality
// column of their own and count under municipality 1.
void TfrmRuasdoBairro::cdsRuasBeforeOpen(TClientDataSet& DataSet)
{
    // Each register is first counted per address, then the counts are added per street: 3 patients
    // and 2 families in street 7 give one row with CADASTROS 5. It has to be union all, because a
    // plain union would merge two registers that happen to return the same address and count. A
    // blank patient municipality becomes null before the cast, and null never equals the
    // parameter, so those patients are left out. The left join keeps a street code that has no row
    // in RUAS, with an empty name.
    DataSet.CommandText = QStringLiteral(
        "select e.RUA as CODIGO, r.NOME_RUAS, sum(e.QT) as CADASTROS from ("
        " select cast(nullif(trim(CODI_CIDADES), '') as bigint) as CIDADE, CODI_BAIRROS as BAIRRO, CODI_RUAS as RUA, count(*) as QT"
        "   from PACIENTES group by 1, 2, 3"
        " union all select 1, BAIRRO, LOGRAD, count(*) from ESTAB group by 1, 2, 3"
        " union all select CIDADE_COD, BAIRRO_COD, RUA_COD, count(*) from AS_FAMILIA group by 1, 2, 3"
        " union all select MUNICIPIO, BAIRRO_COD, LOGRAD, count(*) from CENTRALLOCAL group by 1, 2, 3"
        " union all select MUNICIPIO_FORNECEDORES, BAIRRO_COD, LOGRADOURO_FORNECEDORES, count(*) from FORNECEDORES group by 1, 2, 3"
        " union all select CIDADE_COD, BAIRRO_COD, RUA_COD, count(*) from PAC_GRUPO group by 1, 2, 3"
        " union all select CIDADE, BAIRRO, RUA, count(*) from CONVENIOS group by 1, 2, 3"
        " union all select 1, BAIRRO, LOGRAD, count(*) from UPS group by 1, 2, 3"
        ") e left join RUAS r on r.CODI_RUAS = e.RUA"
        " where e.CIDADE = ? and e.BAIRRO = ?"
        " group by e.RUA, r.NOME_RUAS order by r.NOME_RUAS");
}

void TfrmRuasdoBairro::btnConsultarClick()
{
    if (edtCodBairro->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Bairro deve ser informado"), edtCodBairro);
        return;
    }
    cdsRuas->Close();
    // The order follows the two question marks of the query: municipality first, then
    // neighbourhood.
    cdsRuas->SetParams({edtCodCidade->text().trimmed().toLongLong(), edtCodBairro->text().trimmed().toLongLong()});
    cdsRuas->Open();
    // The dataset has one row per street, so this is the number of streets and not the sum of the
    // registers.
    edtQuant->setText(QString::number(cdsRuas->RecordCount()));
}

void TfrmRuasdoBairro::btnFecharClick() { fechaJanela(); }
