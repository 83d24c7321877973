/*
 * Runs the medicine requisition window on top of TfrmRequisicao, supplying its tables, queries,
 * texts and item rules. The requisition type steers most of it: it is read back from the header's
 * TIPO_REQ, and for type 1 the product lookup and search also look at the warehouse's unexpired
 * stock. A typed or searched code goes through one lookup that fills the medicine's name, and a
 * filled name is what lets an item be added. Items and header stay in their two datasets while the
 * user works, and adding or removing an item also puts the header in edit state.
 */
#include "URequisicaoMedicamento.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UqrRequisMedic.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRequisMedic);

TfrmRequisMedic::TfrmRequisMedic(QWidget* parent)
    : TfrmRequisicao({false, QStringLiteral("REQMED"), QStringLiteral("REQMED2"), QStringLiteral("MED"), QStringLiteral("MEDIC"),
                      QStringLiteral("MEDICAMENTO")},
                     parent)
{
    setObjectName(QStringLiteral("frmRequisMedic"));
    setWindowTitle(QStringLiteral("Requisição de Medicamentos"));
    // Each of these widgets has two names, the base class's and this window's, for one object. The
    // base pointers have no initial value, so they have to be assigned here before shared code
    // uses them.
    edtCodProduto = edtCodMedicam = componente<QLineEdit>(this, "edtCodMedicam");
    btnPesqProduto = btnPesqMed = botao<QToolButton>(this, "btnPesqMed", QStringLiteral("..."));
    spbtnCriaProduto = spbtnCriaMedic = botao<QToolButton>(this, "spbtnCriaMedic", QStringLiteral("+"));
    grdItens = grdMedicam = componente<QTableView>(this, "grdMedicam");
    montaTela(QStringLiteral("Medicamento:"));
    edtCodMedicam->setMaxLength(5);
    edtQuant->setMaxLength(5);
    m_modeloItens->SetColumns({QStringLiteral("MED"), QStringLiteral("NOME"), QStringLiteral("QUANT")},
                              {QStringLiteral("Código"), QStringLiteral("Medicamento"), QStringLiteral("Quantidade")});
    dbrgTipoReq = componente<QGroupBox>(this, "dbrgTipoReq");
    dbrgTipoReq->setTitle(QStringLiteral("Tipo de requisição"));
    grpTipoReq = new QButtonGroup(dbrgTipoReq);
    auto* h = new QHBoxLayout(dbrgTipoReq);
    int i = 0;
    for (const QString& t : {QStringLiteral("Compra"), QStringLiteral("Transferência")}) {
        // The button's id is the value stored in TIPO_REQ, so the order of the texts matters:
        // Compra gets 0 and Transferência gets 1. Swapping them would change the meaning of stored
        // requisitions.
        auto* r = new QRadioButton(t, dbrgTipoReq);
        grpTipoReq->addButton(r, i++);
        h->addWidget(r);
    }
    // The cast is unchecked, so the window's layout has to be a QVBoxLayout. Index 1 makes the
    // group its second entry.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, dbrgTipoReq);
    // idClicked comes from a click, not from setChecked, so showing a record's type in mostraTipo
    // does not write to the header.
    connect(grpTipoReq, &QButtonGroup::idClicked, this, [this](int id) {
        if (SomenteLeitura || !cdsRequis->Active()) return;
        if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
        cdsRequis->SetValue(QStringLiteral("TIPO_REQ"), id);
    });
    connect(cdsRequis, &TClientDataSet::recordChanged, this, &TfrmRequisMedic::mostraTipo);
    connect(cdsItens, &TClientDataSet::layoutChanged, this, &TfrmRequisMedic::dscMedicamDataChange);
    connect(cdsItens, &TClientDataSet::recordChanged, this, &TfrmRequisMedic::dscMedicamDataChange);
}

QString TfrmRequisMedic::SQLCabecalho() const
{
    return QStringLiteral("select COD, DATA, ALMOX, ORGAO, OBS, VINC, EXC, IP, RLBK, TIPO_REQ, USU from REQMED");
}

// Takes the requisition's code as its one parameter. The left joins keep an item in the list even
// when its medicine or unit has no row. NOME is the alias the grid column expects, and PRECO is
// carried along for the balance in btnMenosClick.
QString TfrmRequisMedic::SQLItens() const
{
    return QStringLiteral(
        "select r.COD, r.CODREQ, r.MED, m.NOMEABR as NOME, r.QUANT, r.EXC, r.USUARIO_COD, r.ATEND, r.ID, m.PRECO, "
        "u.NOME_UNIDADES from REQMED2 r left join MEDIC m on m.COD = r.MED "
        "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UMED where r.CODREQ = ? order by m.NOMEABR");
}

QString TfrmRequisMedic::TextoSemItens() const { return QStringLiteral("Nenhum item incluido, impossivel gravar"); }
QString TfrmRequisMedic::TextoAlmoxInvalido() const { return QStringLiteral("Almoxarifado invalido"); }
QString TfrmRequisMedic::TextoOrgaoInvalido() const { return QStringLiteral("Orgao requisitante invalido"); }
QString TfrmRequisMedic::NomePesquisa() const { return QStringLiteral("Requisição de Medicamento"); }

// Returns 0 or 1 as stored by the type buttons, or -1 when there is no current header or the type
// is null. The null test is needed because 0 is a real type.
int TfrmRequisMedic::TipoRequisicao() const
{
    if (!cdsRequis->Active() || cdsRequis->IsEmpty()) return -1;
    TField* f = cdsRequis->FieldByName(QStringLiteral("TIPO_REQ"));
    return f->IsNull() ? -1 : f->AsInteger();
}

void TfrmRequisMedic::mostraTipo()
{
    const int tipo = TipoRequisicao();
    // An exclusive group does not let its checked button be unchecked. Lifting the rule for the
    // loop allows a type of -1, which matches no id, to leave both buttons clear.
    grpTipoReq->setExclusive(false);
    for (QAbstractButton* b : grpTipoReq->buttons()) b->setChecked(grpTipoReq->id(b) == tipo);
    grpTipoReq->setExclusive(true);
}

// Runs on the item dataset's signals and again from NovaRequisicao. One item is enough to lock the
// type, and an empty open list frees it again unless the window is read-only.
void TfrmRequisMedic::dscMedicamDataChange()
{
    // The type is chosen before the first item.
    dbrgTipoReq->setEnabled(!SomenteLeitura && cdsItens->Active() && cdsItens->IsEmpty());
}

// Fills a new header and then reloads the items for it. TIPO_REQ gets no value here, so the user
// has to pick the type.
void TfrmRequisMedic::NovaRequisicao()
{
    if (SomenteLeitura || !cdsRequis->Active()) return;
    m_mostrando = true;
    cdsRequis->Append();
    // The next free code; a save that finds it taken moves on to the next one.
    cdsRequis->SetValue(QStringLiteral("COD"), ProximoCodigoLivre());
    cdsRequis->SetValue(QStringLiteral("DATA"), TFuncaoGeral::DataSessao());
    const QString almox = dmConexao ? dmConexao->CodigoAlmoxarifado : QString();
    // With no session warehouse the field is set to null; converting the empty text would store 0
    // as if it were a warehouse code.
    cdsRequis->SetValue(QStringLiteral("ALMOX"), almox.isEmpty() ? QVariant() : QVariant(almox.toLongLong()));
    cdsRequis->SetValue(QStringLiteral("IP"), QString());
    cdsRequis->SetValue(QStringLiteral("VINC"), 0);
    cdsRequis->SetValue(QStringLiteral("EXC"), 0);
    cdsRequis->SetValue(QStringLiteral("RLBK"), 0);
    m_mostrando = false;
    // Pending item changes of the requisition shown before are dropped first, so they cannot be
    // carried into the new one.
    cdsItens->CancelUpdates();
    AbreItens();
    cboxSituacao->setCurrentIndex(0);
    mostraTipo();
    dscMedicamDataChange();
    LimpaItem();
    dbedtAlmoxExit();
    dbedtOrgaoExit();
}

// Name and stock are cleared before anything else, so every early return leaves the name empty and
// btnMaisClick refuses the item. Unknown and inactive codes both give no row and take the same
// path.
void TfrmRequisMedic::edtCodProdutoExit()
{
    edtEstoque->clear();
    edtNomeProduto->clear();
    const QString cod = edtCodMedicam->text().trimmed();
    if (dbedtAlmox->text().trimmed().isEmpty() || cod.isEmpty()) return;
    const auto r = Conexao()->select(
        QStringLiteral("select NOMEABR, coalesce(PRECO, 0) from MEDIC where COD = ? and ATIVO = 1"), {cod.toLongLong()});
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"), edtCodMedicam);
        edtCodMedicam->clear();
        return;
    }
    edtNomeProduto->setText(r[0][0].toString());
    if (TipoRequisicao() == 1) {
        // A null price was read as 0, so it is reported too. This only warns: the name stays
        // filled and the item can still be added.
        if (ControleFinanceiro && r[0][1].toDouble() == 0)
            TFuncaoGeral::Mensagem(QStringLiteral("Este medicamento não tem um preço, ele deve ter um preço para o devido "
                                                  "controle financeiro"),
                                   edtCodMedicam);
        // Sums the lots of this warehouse that have not expired; a lot valid until today still
        // counts. With 10 units valid until today and 5 that expired yesterday, the field shows
        // 10, and with no lots it shows 0.
        edtEstoque->setText(Conexao()
                                ->selectValue(QStringLiteral("select coalesce(sum(QT), 0) from ESTMED where COD = ? and ALMO = ? "
                                                             "and VALID >= CURRENT_DATE"),
                                              {cod.toLongLong(), dbedtAlmox->text().trimmed().toLongLong()})
                                .toString());
    }
}

void TfrmRequisMedic::btnPesqProdutoClick()
{
    if (edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o almoxarifado"));
        return;
    }
    // The type has to be known here because it decides which medicines the search offers.
    const int tipo = TipoRequisicao();
    if (tipo < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o tipo de requisição"));
        return;
    }
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QStringLiteral("E"), 280);
    p.AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QStringLiteral("E"), 130);
    QString sql = QStringLiteral("select distinct m.cod, c.CODIGO as Estrut, m.NOMEABR, c.NOME as Classe, m.NOME from MEDIC m "
                                 "left join CLASS_MED c on c.CODRED = m.CLASSE where m.ATIVO = 1");
    // Type 1 offers only medicines with at least one unexpired lot in stock at the chosen
    // warehouse. Using exists avoids repeating a medicine that has several lots.
    if (tipo == 1)
        sql += QStringLiteral(" and exists (select 1 from ESTMED e where e.COD = m.COD and e.ALMO = %1 and e.QT > 0 "
                              "and e.VALID >= CURRENT_DATE)")
                   .arg(dbedtAlmox->text().trimmed().toLongLong());
    sql += QStringLiteral(" order by m.NOMEABR");
    p.ExecutaPesquisa(QStringLiteral("Medicamentos"), QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QStringLiteral("Nome"),
                      QString());
    if (p.ChaveRetorno.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsRequis) && !SomenteLeitura) cdsRequis->Edit();
    edtCodMedicam->setText(p.ChaveRetorno);
    // Setting the text does not raise the field's exit event, so the lookup is called directly to
    // fill name and stock.
    edtCodProdutoExit();
    edtQuant->setFocus(Qt::OtherFocusReason);
}

void TfrmRequisMedic::btnMaisClick()
{
    if (SomenteLeitura) return;
    if (edtNomeProduto->text().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Medicamento não encontrado"));
    // Text that is not a whole number converts to 0, so "2.5" or an empty field is refused
    // together with zero and negatives.
    const int quant = edtQuant->text().trimmed().toInt();
    if (quant <= 0) return TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser zero"));
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    cdsItens->Append();
    // The item's key is drawn as soon as the item is added, not when the requisition is saved.
    cdsItens->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("REQMED2"), true));
    cdsItens->SetValue(QStringLiteral("CODREQ"), cdsRequis->FieldByName(QStringLiteral("COD"))->Value());
    cdsItens->SetValue(QStringLiteral("MED"), edtCodMedicam->text().trimmed().toLongLong());
    cdsItens->SetValue(QStringLiteral("NOME"), edtNomeProduto->text());
    // The price read with the stored items, so removing a new item gives its value back too.
    cdsItens->SetValue(QStringLiteral("PRECO"),
                       Conexao()->selectValue(QStringLiteral("select PRECO from MEDIC where COD = ?"),
                                              {edtCodMedicam->text().trimmed().toLongLong()}));
    cdsItens->SetValue(QStringLiteral("QUANT"), quant);
    cdsItens->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Marks the item as one to be debited when the financial lines are posted; 1 stands for a
    // credit.
    cdsItens->SetValue(QStringLiteral("EXC"), 2);
    cdsItens->Post();
    LimpaItem();
    edtCodMedicam->setFocus(Qt::OtherFocusReason);
}

void TfrmRequisMedic::btnMenosClick()
{
    if (SomenteLeitura || !cdsItens->Active() || cdsItens->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    if (ControleFinanceiro) {
        // Price and quantity come from the current row, so this has to run before Delete. An item
        // of 4 units at 2.50 adds 10.00 to the balance shown.
        SaldoFinanceiro += cdsItens->FieldByName(QStringLiteral("PRECO"))->AsFloat()
            * cdsItens->FieldByName(QStringLiteral("QUANT"))->AsInteger();
        MostraSaldo();
    }
    cdsItens->Delete();
    // Removing an item alone would leave the header untouched, so it is put in edit state as well.
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
}

// Reads the balance again from the financial account, replacing whatever btnMenosClick had added
// in memory. Without financial control the field stays blank.
void TfrmRequisMedic::AposAbrirCodigo()
{
    edtSaldoFinanc->clear();
    if (ControleFinanceiro) {
        SaldoFinanceiro = SaldoContaFinanceira();
        MostraSaldo();
    }
}

void TfrmRequisMedic::Imprime()
{
    // The report is a local object built on this window, so it exists only until Visualiza
    // returns.
    TfrmqrRequisMedic rel(this);
    rel.Visualiza();
}
