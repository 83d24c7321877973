/*
 * Runs the form on which benefits are granted to a patient, with one dataset for the grant's
 * header, one for its items and one for the patient's programs. The constructor creates the
 * datasets, then the widgets that show them, then the bindings and signals, and each step needs
 * the one before. FormShow opens the header and either starts a new grant or shows a stored one.
 * After a change of record, CarregaMovimento rebuilds what the bindings do not cover: patient,
 * pharmacy, values, items, programs and total. Handlers that may be abandoned halfway run inside
 * semAbort, which ends them quietly.
 */
#include "UMovBeneficios.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UNumEdit.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"
#include "uProgramas.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_CLASSE(TFrmMovBeneficios);

namespace {
const QString CodigoCab = QStringLiteral("CODIGO_CAB");
const QString CodigoPaciente = QStringLiteral("CODIGO_PACIENTE");
// The item query delivers this column as 'F' for each row; 'T' marks an item taken out for
// editing, which the grid filter hides and the total skips.
const QString Editando = QStringLiteral("EDITANDO");

// Sums and products in fixed-point currency (four decimals).
qint64 moeda(double v) { return qint64(std::llround(v * 10000.0)); }
// The way back from moeda, used once the sum is complete.
double deMoeda(qint64 v) { return double(v) / 10000.0; }

// Search buttons take no focus, so a click leaves the cursor in the field they serve and does not
// set off that field's exit handling.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica, const QString& texto = QStringLiteral("..."))
{
    auto* b = botao<QToolButton>(pai, nome, texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// For values that are looked up and shown but not typed: read-only, and passed over by Tab and by
// the mouse.
QLineEdit* exibicao(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

TNumEdit* numero(QWidget* pai, const char* nome, int decimais)
{
    auto* e = componente<TNumEdit>(pai, nome);
    e->SetDecimals(decimais);
    // The Tag repeats the number of decimals, except that zero decimals gives 1: two decimals give
    // 2, none gives 1.
    e->setProperty("Tag", decimais == 0 ? 1 : decimais);
    e->setMaximumWidth(110);
    return e;
}

// The items being edited ("T") leave the grid until added again.
class TFiltroEditando : public QSortFilterProxyModel {
public:
    // The dataset is borrowed, not owned, and must be the same one the source model shows, because
    // rows are tested directly against it.
    TFiltroEditando(TClientDataSet* ds, QObject* pai) : QSortFilterProxyModel(pai), m_ds(ds) {}
    // The mark is not among the grid's columns, so the rows have to be tested again on request
    // after it changes.
    void Atualiza() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // With a closed dataset or without the marking column nothing is hidden.
        const TField* f = m_ds->Active() ? m_ds->FindField(Editando) : nullptr;
        // The row number given here is the source model's, so it serves as the record number. A
        // row of the grid does not once something is hidden: with records 0, 1 and 2 and record 1
        // marked, grid row 1 is record 2 and must go through mapToSource.
        return !f || m_ds->RowValue(linha, f->Index()).toString() != QLatin1String("T");
    }

private:
    TClientDataSet* m_ds;
};

// EAbort is the quiet way to give up an action, so it is swallowed without a message. It must not
// travel on into Qt's event loop, which does not support exceptions thrown from handlers. Other
// exceptions still pass through.
void semAbort(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const EAbort&) {
    }
}

} // namespace

TFrmMovBeneficios::TFrmMovBeneficios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmMovBeneficios"));
    setWindowTitle(QStringLiteral("Movimentação de Benefícios"));
    cdsCabMvBeneficio = new TClientDataSet(this, QStringLiteral("cdsCabMvBeneficio"));
    cdsCabMvBeneficio->CommandText = QStringLiteral("select * from cabmvbeneficio order by codigo_cab");
    cdsMvBeneficios = new TClientDataSet(this, QStringLiteral("cdsMvBeneficios"));
    // Left joins keep an item in the list even when its benefit or class is not found. The
    // subtotal is worked out by the database to two decimals, and the constant 'F' starts each
    // item as not being edited.
    cdsMvBeneficios->CommandText =
        QStringLiteral("select mov.cod, mov.codigo_beneficio, mov.valor_solicitado, mov.quantidade, mov.codigo_cab, "
                       "mov.nf_numero, mov.nf_data_emissao, "
                       "cast((mov.valor_solicitado * mov.quantidade) as numeric(15,2)) as subtotal, "
                       "b.descricao as Beneficio, t.descricao as Classif, t.codigo_tipoben, 'F' as editando "
                       "from mvbeneficios mov "
                       "left join beneficios b on b.codigo_beneficio = mov.codigo_beneficio "
                       "left join tipobeneficios t on t.codigo_tipoben = b.codigo_tipoben "
                       "where mov.codigo_cab = :codigo_cab order by mov.cod");
    // The query joins three tables, so the one that receives the changes is named outright.
    cdsMvBeneficios->UpdateTableName = QStringLiteral("MVBENEFICIOS");
    // New items get their COD from the generator, so the code that adds them need not supply a
    // key.
    cdsMvBeneficios->SetKeyGenerator(QStringLiteral("COD"), QStringLiteral("GEN_MVBENEFICIOS"));
    cdsProgramas = new TClientDataSet(this, QStringLiteral("cdsProgramas"));
    cdsProgramas->Tag = 3;
    // The patient is a positional parameter here, filled with SetParams in reabreProgramas, unlike
    // the named one in the item query.
    cdsProgramas->CommandText =
        QStringLiteral("select p.nome_programa, pp.matricula, pp.data, p.obs from pacientesxprogramas pp "
                       "inner join programas p on p.codi_programa = pp.codi_programa "
                       "where pp.codi_paciente = ? order by p.nome_programa");
    // The order matters: the grids' models take the datasets created above, and conecta binds and
    // connects the widgets that montaTela creates.
    montaTela();
    conecta();
}

void TFrmMovBeneficios::montaTela()
{
    QWidget* c = this;
    DbeCodigoMov = componente<QLineEdit>(c, "DbeCodigoMov");
    DbeCodigoMov->setMaximumWidth(90);
    spbtnPesqMov = botaoPesquisa(c, "spbtnPesqMov", QStringLiteral("Pesquisa Movimentações"));
    dbedtCodPac = componente<QLineEdit>(c, "dbedtCodPac");
    dbedtCodPac->setMaximumWidth(90);
    spbtnPesqPac = botaoPesquisa(c, "spbtnPesqPac", QStringLiteral("[F2]-Pesquisa"));
    spbtnCriaPac = botaoPesquisa(c, "spbtnCriaPac", QStringLiteral("[F3]-Cadastro de Pacientes"), QStringLiteral("+"));
    spbtnCadSimplPac =
        botaoPesquisa(c, "spbtnCadSimplPac", QStringLiteral("[F6]-Cadastro simplificado de Pacientes"), QStringLiteral("S"));
    edtNomePac = exibicao(c, "edtNomePac");
    DbeDataSolicitacao = componente<TDBDateEdit>(c, "DbeDataSolicitacao");
    DbeDataAutorizacao = componente<TDBDateEdit>(c, "DbeDataAutorizacao");
    dbedtCOD_FARMACIA = componente<QLineEdit>(c, "dbedtCOD_FARMACIA");
    dbedtCOD_FARMACIA->setMaximumWidth(90);
    spbtnPesqFarmacia = botaoPesquisa(c, "spbtnPesqFarmacia", QStringLiteral("Pesquisa Farmácias"));
    edtNomeFarmacia = exibicao(c, "edtNomeFarmacia");

    edtNascimento = exibicao(c, "edtNascimento");
    edtIdade = exibicao(c, "edtIdade");
    // The age has no label of its own on the form, so this name is what a screen reader has to go
    // by.
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtBolsaFam = componente<QLineEdit>(c, "edtBolsaFam");
    edtBolsaFam->setMaxLength(20);
    edtCodBairro = componente<QLineEdit>(c, "edtCodBairro");
    edtCodBairro->setMaximumWidth(90);
    spbtnPesqBairro = botaoPesquisa(c, "spbtnPesqBairro", QStringLiteral("Pesquisa Bairros"));
    edtNomeBairro = exibicao(c, "edtNomeBairro");
    edtCodRua = componente<QLineEdit>(c, "edtCodRua");
    edtCodRua->setMaximumWidth(90);
    spbtnPesqRua = botaoPesquisa(c, "spbtnPesqRua", QStringLiteral("Pesquisa Logradouros"));
    edtNomeRua = exibicao(c, "edtNomeRua");
    edtCep = componente<QLineEdit>(c, "edtCep");
    // Eight digits with fixed dot and dash, blanks shown as underscores. The fixed characters are
    // part of text(), so an unfilled field reads ".-" and not empty; a test for a missing CEP has
    // to allow for that.
    edtCep->setInputMask(QStringLiteral("99.999\\-999;_"));
    edtCep->setMaximumWidth(90);
    edtNumero = componente<QLineEdit>(c, "edtNumero");
    edtNumero->setMaxLength(7);
    edtNumero->setMaximumWidth(70);
    edtFone = componente<QLineEdit>(c, "edtFone");
    edtFone->setMaxLength(20);
    edtCelular = componente<QLineEdit>(c, "edtCelular");
    edtCelular->setMaxLength(30);
    edtNFil = exibicao(c, "edtNFil");
    edtNomeMae = exibicao(c, "edtNomeMae");
    edtNomePai = exibicao(c, "edtNomePai");
    edtCPF = exibicao(c, "edtCPF");
    memStatusFin = componente<QPlainTextEdit>(c, "memStatusFin");
    memStatusFin->setMaximumHeight(60);
    btnPrograma = botao<QPushButton>(c, "btnPrograma", QStringLiteral("Programa"));
    dbgProgramas = componente<QTableView>(c, "dbgProgramas");
    auto* modeloProg = new TDataSetModel(cdsProgramas, dbgProgramas);
    // Field names and headings are matched by position, so both lists must keep the same order and
    // length.
    modeloProg->SetColumns({QStringLiteral("NOME_PROGRAMA"), QStringLiteral("MATRICULA"), QStringLiteral("DATA")},
                           {QStringLiteral("Programa"), QStringLiteral("Matrícula"), QStringLiteral("Dt.Matrícula")});
    dbgProgramas->setModel(modeloProg);
    dbgProgramas->setMaximumHeight(90);
    edtObsPrograma = exibicao(c, "edtObsPrograma");
    edtObsPrograma->setAccessibleName(QStringLiteral("Observação do programa"));

    edtCodClass = componente<QLineEdit>(c, "edtCodClass");
    edtCodClass->setMaximumWidth(70);
    spbtnPesqClass = botaoPesquisa(c, "spbtnPesqClass", QStringLiteral("Pesquisa Classes"));
    edtNomeClass = exibicao(c, "edtNomeClass");
    edtCodBenef = componente<QLineEdit>(c, "edtCodBenef");
    edtCodBenef->setMaximumWidth(70);
    spbtnPesqBenef = botaoPesquisa(c, "spbtnPesqBenef", QStringLiteral("Pesquisa Benefícios"));
    edtNomeBenef = exibicao(c, "edtNomeBenef");
    edtValorUnit = numero(c, "edtValorUnit", 2);
    edtQuantidade = numero(c, "edtQuantidade", 0);
    // One unit is the usual starting quantity, so an item needs only its benefit and value.
    edtQuantidade->SetValue(1);
    edtNFNumero = componente<QLineEdit>(c, "edtNFNumero");
    edtNFNumero->setMaxLength(20);
    edtNFData = componente<TDateEdit>(c, "edtNFData");
    btnLimpaNF = botao<QPushButton>(c, "btnLimpaNF", QStringLiteral("Limpar Campos"));
    BtnAddItem = botao<QPushButton>(c, "BtnAddItem", QStringLiteral("Adicionar"));
    BtnExcluiItem = botao<QPushButton>(c, "BtnExcluiItem", QStringLiteral("Excluir Item"));
    dbgItens = componente<QTableView>(c, "dbgItens");
    dbgItens->setToolTip(QStringLiteral("Click duas vezes para editar."));
    auto* modeloItens = new TDataSetModel(cdsMvBeneficios, dbgItens);
    modeloItens->SetColumns({QStringLiteral("CODIGO_BENEFICIO"), QStringLiteral("BENEFICIO"), QStringLiteral("QUANTIDADE"),
                             QStringLiteral("VALOR_SOLICITADO"), QStringLiteral("SUBTOTAL"), QStringLiteral("NF_NUMERO"),
                             QStringLiteral("NF_DATA_EMISSAO")},
                            {QStringLiteral("Código"), QStringLiteral("Benefício"), QStringLiteral("Quant."),
                             QStringLiteral("Valor"), QStringLiteral("SubTotal"), QStringLiteral("Nota Fiscal"),
                             QStringLiteral("Dt Emissao Nota")});
    // The grid shows the filter, the filter reads the model and the model reads the dataset.
    // Indexes taken from the grid therefore belong to the filter, not to the dataset.
    filtroItens = new TFiltroEditando(cdsMvBeneficios, dbgItens);
    filtroItens->setSourceModel(modeloItens);
    dbgItens->setModel(filtroItens);
    // Both grids select one whole row and allow no typing in the cells; a double click opens the
    // editing of the item or the programs window instead.
    for (QTableView* g : {dbgItens, dbgProgramas}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
    }

    edtPorcentagem = numero(c, "edtPorcentagem", 2);
    edtValorAutorizado = numero(c, "edtValorAutorizado", 2);
    edtTotalSolicitado = numero(c, "edtTotalSolicitado", 2);
    // The total is worked out from the items by TotalizaSolicitado, so it cannot be typed over or
    // reached with Tab.
    edtTotalSolicitado->setReadOnly(true);
    edtTotalSolicitado->setFocusPolicy(Qt::NoFocus);
    DbeObservacao = componente<QPlainTextEdit>(c, "DbeObservacao");
    DbeObservacao->setMaximumHeight(70);
    lstMedicamentos = componente<QListWidget>(c, "lstMedicamentos");
    // This list belongs to no layout: it floats over the form, and MostraListaMedicamentos gives
    // it a place and shows it when wanted.
    lstMedicamentos->hide();

    // Has to run before the header line is laid out, as that line adds these four buttons.
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(c, "btnGravar", QStringLiteral("Gravar (F4)"));
    pmGravar = new QMenu(btnGravar);
    pmGravar->setObjectName(QStringLiteral("pmGravar"));
    mniGravarInserir = pmGravar->addAction(QStringLiteral("Gravar e Inserir"));
    mniGravar = pmGravar->addAction(QStringLiteral("Gravar"));
    // An action group is exclusive by default, so exactly one of the two ways of saving is ticked;
    // it begins with saving and then inserting.
    auto* grupo = new QActionGroup(pmGravar);
    for (QAction* a : {mniGravarInserir, mniGravar}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    mniGravarInserir->setChecked(true);
    // A right click now emits a signal that conecta turns into the options menu, while a left
    // click goes on saving.
    btnGravar->setContextMenuPolicy(Qt::CustomContextMenu);
    btnCancelar = botao<QPushButton>(c, "btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = botao<QPushButton>(c, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(c, "btnFechar", QStringLiteral("Fechar"));
    btnComprov1 = botao<QPushButton>(c, "btnComprov1", QStringLiteral("Comprov. I"));
    btnComprov1->setToolTip(QStringLiteral("Imprime Modelo I"));
    btnComprov2 = botao<QPushButton>(c, "btnComprov2", QStringLiteral("Comprov. II"));
    btnComprov2->setToolTip(QStringLiteral("Imprime Modelo II"));
    pmComprov1 = new QMenu(btnComprov1);
    pmComprov1->setObjectName(QStringLiteral("pmComprov1"));
    pmComprov2 = new QMenu(btnComprov2);
    pmComprov2->setObjectName(QStringLiteral("pmComprov2"));
    for (QPushButton* b : {btnComprov1, btnComprov2}) b->setContextMenuPolicy(Qt::CustomContextMenu);
    chkImprimirAposGravar = botao<QCheckBox>(c, "chkImprimirAposGravar", QStringLiteral("Imprimir após gravar"));

    // Layout: header, patient block, items, values, buttons.
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Row counter of the grid, shared by the helper below and by the lines laid out by hand, so
    // the rows keep the order of the code.
    int l = 0;
    // Lays out one line: the label in column 0 and the widgets side by side in column 1. The last
    // widget takes the spare width, so in code, button and name it is the name that grows.
    auto linha = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws, const QString& nome) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w, w == ws.begin()[ws.size() - 1] ? 1 : 0);
        g->addWidget(rotulo(texto, buddy, c, nome), l, 0);
        // The counter moves on here, after the label has used it, so label and fields share a row;
        // raising it at the label would put them one row apart.
        g->addLayout(h, l++, 1);
    };
    auto* hCodigo = new QHBoxLayout;
    hCodigo->addWidget(DbeCodigoMov);
    hCodigo->addWidget(spbtnPesqMov);
    hCodigo->addWidget(rotulo(QStringLiteral("Solicitação:"), DbeDataSolicitacao, c, QStringLiteral("lblDataSolicitacao")));
    hCodigo->addWidget(DbeDataSolicitacao);
    hCodigo->addWidget(rotulo(QStringLiteral("Autorização:"), DbeDataAutorizacao, c, QStringLiteral("lblDataAutorizacao")));
    hCodigo->addWidget(DbeDataAutorizacao);
    hCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) hCodigo->addWidget(b);
    g->addWidget(rotulo(QStringLiteral("Movimento:"), DbeCodigoMov, c, QStringLiteral("lblCodigoMov")), l, 0);
    g->addLayout(hCodigo, l++, 1);
    // The label is built before the configuration is read, and FormShow replaces its text; it
    // finds the label by the object name given here.
    linha(RotuloPaciente + QLatin1Char(':'), dbedtCodPac, {dbedtCodPac, spbtnPesqPac, spbtnCriaPac, spbtnCadSimplPac, edtNomePac},
          QStringLiteral("lblPaciente"));
    auto* hNasc = new QHBoxLayout;
    hNasc->addWidget(edtNascimento);
    hNasc->addWidget(edtIdade, 1);
    hNasc->addWidget(rotulo(QStringLiteral("NIS:"), edtBolsaFam, c, QStringLiteral("lblNIS")));
    hNasc->addWidget(edtBolsaFam);
    hNasc->addWidget(rotulo(QStringLiteral("CPF:"), edtCPF, c, QStringLiteral("lblCPF")));
    hNasc->addWidget(edtCPF);
    g->addWidget(rotulo(QStringLiteral("Nascimento:"), edtNascimento, c, QStringLiteral("lblNascimento")), l, 0);
    g->addLayout(hNasc, l++, 1);
    linha(QStringLiteral("Bairro:"), edtCodBairro, {edtCodBairro, spbtnPesqBairro, edtNomeBairro}, QStringLiteral("lblBairro"));
    linha(QStringLiteral("Logradouro:"), edtCodRua, {edtCodRua, spbtnPesqRua, edtNomeRua}, QStringLiteral("lblRua"));
    auto* hCep = new QHBoxLayout;
    hCep->addWidget(edtCep);
    for (auto [texto, w, nome] : {std::tuple{QStringLiteral("Número:"), edtNumero, "lblNumero"},
                                  std::tuple{QStringLiteral("Fone:"), edtFone, "lblFone"},
                                  std::tuple{QStringLiteral("Celular:"), edtCelular, "lblCelular"},
                                  std::tuple{QStringLiteral("Quantidade de Filhos:"), edtNFil, "lblNFil"}}) {
        hCep->addWidget(rotulo(texto, w, c, QLatin1String(nome)));
        hCep->addWidget(w);
    }
    g->addWidget(rotulo(QStringLiteral("CEP:"), edtCep, c, QStringLiteral("lblCep")), l, 0);
    g->addLayout(hCep, l++, 1);
    linha(QStringLiteral("Mãe:"), edtNomeMae, {edtNomeMae}, QStringLiteral("lblMae"));
    linha(QStringLiteral("Pai:"), edtNomePai, {edtNomePai}, QStringLiteral("lblPai"));
    linha(QStringLiteral("Status Financeiro"), memStatusFin, {memStatusFin}, QStringLiteral("lblStatusFin"));
    linha(QStringLiteral("Programas:"), dbgProgramas, {btnPrograma, dbgProgramas}, QStringLiteral("lblProgramas"));
    linha(QString(), edtObsPrograma, {edtObsPrograma}, QStringLiteral("lblObsPrograma"));
    linha(QStringLiteral("Farmácia:"), dbedtCOD_FARMACIA, {dbedtCOD_FARMACIA, spbtnPesqFarmacia, edtNomeFarmacia},
          QStringLiteral("lblFarmacia"));
    principal->addLayout(g);

    auto* grpItens = componente<QGroupBox>(c, "grpItens");
    grpItens->setTitle(QStringLiteral("Benefícios"));
    auto* gi = new QGridLayout(grpItens);
    auto* hClasse = new QHBoxLayout;
    hClasse->addWidget(edtCodClass);
    hClasse->addWidget(spbtnPesqClass);
    hClasse->addWidget(edtNomeClass, 1);
    hClasse->addWidget(rotulo(QStringLiteral("Benefício:"), edtCodBenef, grpItens, QStringLiteral("lblBenef")));
    hClasse->addWidget(edtCodBenef);
    hClasse->addWidget(spbtnPesqBenef);
    hClasse->addWidget(edtNomeBenef, 1);
    gi->addWidget(rotulo(QStringLiteral("Classe:"), edtCodClass, grpItens, QStringLiteral("lblClasse")), 0, 0);
    gi->addLayout(hClasse, 0, 1);
    auto* hValor = new QHBoxLayout;
    hValor->addWidget(edtValorUnit);
    // The list needs tuples of one type, so the number, text and date editors are all passed as
    // plain QWidget pointers.
    for (auto [texto, w, nome] : {std::tuple{QStringLiteral("Quantidade:"), static_cast<QWidget*>(edtQuantidade), "lblQuantidade"},
                                  std::tuple{QStringLiteral("Nota Fiscal:"), static_cast<QWidget*>(edtNFNumero), "lblNFNumero"},
                                  std::tuple{QStringLiteral("Emissão:"), static_cast<QWidget*>(edtNFData), "lblNFData"}}) {
        hValor->addWidget(rotulo(texto, w, grpItens, QLatin1String(nome)));
        hValor->addWidget(w);
    }
    hValor->addWidget(btnLimpaNF);
    hValor->addStretch();
    hValor->addWidget(BtnAddItem);
    hValor->addWidget(BtnExcluiItem);
    gi->addWidget(rotulo(QStringLiteral("Valor:"), edtValorUnit, grpItens, QStringLiteral("lblValorUnit")), 1, 0);
    gi->addLayout(hValor, 1, 1);
    // The items grid spans both columns, below the two entry lines.
    gi->addWidget(dbgItens, 2, 0, 1, 2);
    // The stretch of 1 gives any extra height of the window to the items and not to the header or
    // the totals.
    principal->addWidget(grpItens, 1);

    auto* hTotais = new QHBoxLayout;
    for (auto [texto, w, nome] : {std::tuple{QStringLiteral("Porcentagem:"), edtPorcentagem, "lblPorcentagem"},
                                  std::tuple{QStringLiteral("Valor Autorizado:"), edtValorAutorizado, "lblValorAutorizado"},
                                  std::tuple{QStringLiteral("Total Solicitado:"), edtTotalSolicitado, "lblTotalSolicitado"}}) {
        hTotais->addWidget(rotulo(texto, w, c, QLatin1String(nome)));
        hTotais->addWidget(w);
    }
    hTotais->addStretch();
    principal->addLayout(hTotais);
    principal->addWidget(rotulo(QStringLiteral("Observação:"), DbeObservacao, c, QStringLiteral("lblObservacao")));
    principal->addWidget(DbeObservacao);
    auto* botoes = linhaDeBotoes({btnComprov1, btnComprov2, chkImprimirAposGravar, btnGravar, btnCancelar, btnExcluir, btnFechar});
    principal->addLayout(botoes);
}

void TFrmMovBeneficios::conecta()
{
    DataBinding::bindEdit(DbeCodigoMov, cdsCabMvBeneficio, CodigoCab);
    DataBinding::bindEdit(dbedtCodPac, cdsCabMvBeneficio, CodigoPaciente);
    DataBinding::bindEdit(dbedtCOD_FARMACIA, cdsCabMvBeneficio, QStringLiteral("COD_FARMACIA"));
    DataBinding::bindMemo(DbeObservacao, cdsCabMvBeneficio, QStringLiteral("OBSERVACAO"));
    DbeDataSolicitacao->SetDataSource(cdsCabMvBeneficio);
    DbeDataSolicitacao->SetDataField(QStringLiteral("DATA_SOLICITACAO"));
    DbeDataAutorizacao->SetDataSource(cdsCabMvBeneficio);
    DbeDataAutorizacao->SetDataField(QStringLiteral("DATA_AUTORIZACAO"));

    // The header is updated and deleted by its key alone; of the items only
    // their own columns are written, found by the row's key.
    cdsCabMvBeneficio->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(CodigoCab)->InKey = true;
    };
    cdsMvBeneficios->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) {
            f->InKey = false;
            // Two kinds of columns stay out of the update: those with no origin, which are worked
            // out by the query, and those read from the joined tables, such as the benefit's
            // description. MVBENEFICIOS has no such columns to write to.
            if (f->Origin.isEmpty() || f->OriginTable.compare(QLatin1String("MVBENEFICIOS"), Qt::CaseInsensitive) != 0)
                f->InUpdate = false;
        }
        // Must follow the loop, which would otherwise clear this mark along with the others.
        ds.FieldByName(QStringLiteral("COD"))->InKey = true;
    };
    // A mark set or removed on an item does not make the filter test its rows again, so each
    // layout change of the dataset asks for it. The cast holds because montaTela stores a
    // TFiltroEditando in this member.
    connect(cdsMvBeneficios, &TClientDataSet::layoutChanged, this,
            [this] { static_cast<TFiltroEditando*>(filtroItens)->Atualiza(); });

    // The widgets whose keys or focus eventFilter looks at. A branch added there for another
    // widget does nothing until that widget is listed here.
    const QList<QWidget*> filtrados{DbeCodigoMov, dbedtCodPac,  edtBolsaFam, edtCodBairro, edtCodRua,
                                    edtCep,       edtNumero,    edtFone,     edtCelular,   dbedtCOD_FARMACIA,
                                    DbeDataSolicitacao, DbeDataAutorizacao, edtCodClass, edtCodBenef, edtNFNumero,
                                    edtNFData,    edtPorcentagem, DbeObservacao, lstMedicamentos, dbgItens};
    for (QWidget* w : filtrados) w->installEventFilter(this);
    dbgItens->viewport()->installEventFilter(this);
    dbgProgramas->viewport()->installEventFilter(this);

    // The click is wrapped so that a search given up with EAbort ends here and does not reach Qt.
    connect(spbtnPesqMov, &QToolButton::clicked, this, [this] { semAbort([this] { spbtnPesqMovClick(); }); });
    connect(spbtnPesqPac, &QToolButton::clicked, this, [this] { semAbort([this] { spbtnPesqPacClick(); }); });
    connect(spbtnCriaPac, &QToolButton::clicked, this, [this] { AbreCadastroPaciente(true); });
    connect(spbtnCadSimplPac, &QToolButton::clicked, this, [this] { AbreCadastroPaciente(false); });
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TFrmMovBeneficios::spbtnPesqBairroClick);
    connect(spbtnPesqRua, &QToolButton::clicked, this, &TFrmMovBeneficios::spbtnPesqRuaClick);
    connect(spbtnPesqFarmacia, &QToolButton::clicked, this, &TFrmMovBeneficios::spbtnPesqFarmaciaClick);
    connect(spbtnPesqClass, &QToolButton::clicked, this, &TFrmMovBeneficios::spbtnPesqClassClick);
    connect(spbtnPesqBenef, &QToolButton::clicked, this, &TFrmMovBeneficios::spbtnPesqBenefClick);
    connect(btnLimpaNF, &QPushButton::clicked, this, &TFrmMovBeneficios::btnLimpaNFClick);
    connect(BtnAddItem, &QPushButton::clicked, this, [this] { semAbort([this] { BtnAddItemClick(); }); });
    connect(BtnExcluiItem, &QPushButton::clicked, this, [this] { semAbort([this] { BtnExcluiItemClick(); }); });
    connect(dbgItens, &QTableView::doubleClicked, this, [this] { semAbort([this] { EditaItem(); }); });
    connect(btnPrograma, &QPushButton::clicked, this, &TFrmMovBeneficios::btnProgramaClick);
    connect(dbgProgramas, &QTableView::doubleClicked, this, &TFrmMovBeneficios::btnProgramaClick);
    // textEdited reports typing alone and stays silent when SetValue fills the field, so showing a
    // stored grant does not recalculate its values. textChanged would.
    connect(edtPorcentagem, &QLineEdit::textEdited, this, &TFrmMovBeneficios::edtPorcentagemChange);
    connect(edtValorAutorizado, &QLineEdit::textEdited, this, &TFrmMovBeneficios::edtValorAutorizadoChange);
    // This signal also comes when the form itself loads the text, so only a change made while the
    // memo has the focus counts as the user altering the patient.
    connect(memStatusFin, &QPlainTextEdit::textChanged, this, [this] {
        if (memStatusFin->hasFocus()) PacienteAlterado = true;
    });
    connect(btnFirst, &QPushButton::clicked, this, [this] { semAbort([this] { btnFirstClick(); }); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { semAbort([this] { btnPriorClick(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { semAbort([this] { btnNextClick(); }); });
    connect(btnLast, &QPushButton::clicked, this, [this] { semAbort([this] { btnLastClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, &TFrmMovBeneficios::btnGravarClick);
    // The signal gives the position within the button, while a popup menu needs it in screen
    // coordinates.
    connect(btnGravar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGravar->popup(btnGravar->mapToGlobal(p)); });
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmMovBeneficios::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmMovBeneficios::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmMovBeneficios::btnFecharClick);
    connect(btnComprov1, &QPushButton::clicked, this, &TFrmMovBeneficios::btnComprov1Click);
    connect(btnComprov2, &QPushButton::clicked, this, &TFrmMovBeneficios::btnComprov2Click);
    // The list of receipt models is built when the menu is about to open, so it is current each
    // time.
    connect(pmComprov1, &QMenu::aboutToShow, this, [this] { pmComprovPopup(1); });
    connect(pmComprov2, &QMenu::aboutToShow, this, [this] { pmComprovPopup(2); });
    connect(btnComprov1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmComprov1->popup(btnComprov1->mapToGlobal(p)); });
    connect(btnComprov2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmComprov2->popup(btnComprov2->mapToGlobal(p)); });
    connect(lstMedicamentos, &QListWidget::itemDoubleClicked, this, &TFrmMovBeneficios::InsereMedicamento);
    // The selection model comes into being when the grid gets its model and would be replaced by
    // another setModel call, so this connection must come after montaTela and the model must then
    // stay.
    connect(dbgProgramas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                edtObsPrograma->clear();
                // The current row can change while the programs are being reloaded, so an invalid
                // index, a closed dataset or a row past the end just leaves the note empty.
                if (!atual.isValid() || !cdsProgramas->Active() || atual.row() >= cdsProgramas->RecordCount()) return;
                // No filter lies between this grid and its dataset, so the grid's row is the
                // record's number. The note is cut to its first 100 characters.
                edtObsPrograma->setText(
                    cdsProgramas->RowValue(atual.row(), cdsProgramas->FieldByName(QStringLiteral("OBS"))->Index())
                        .toString()
                        .left(100));
            });
}

// Central handler for the keys and focus changes of the fields listed in conecta. A key that was
// dealt with is consumed, while focus events are passed on, so the widget still handles its own
// focus.
bool TFrmMovBeneficios::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int tecla = k->key();
        const QString texto = k->text();
        // Fields that take digits alone: the movement number, class, benefit and invoice number.
        const bool codigo = watched == DbeCodigoMov || watched == edtCodClass || watched == edtCodBenef
            || watched == edtNFNumero;
        // A letter or punctuation mark is dropped. Backspace, arrows and control combinations have
        // no text or no printable one, so they still work: "7" passes, "a" does not, Backspace
        // does.
        if (codigo && !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit()) return true;
        // Ctrl+Space in the note opens the medicine list; returning true keeps a space from being
        // typed.
        if (watched == DbeObservacao && tecla == Qt::Key_Space && (k->modifiers() & Qt::ControlModifier)) {
            MostraListaMedicamentos();
            return true;
        }
        if (watched == lstMedicamentos && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            InsereMedicamento();
            return true;
        }
        // Assumed handled until a branch finds nothing to do. If the action is given up with
        // EAbort the flag stays true, so the key is still consumed and does not act a second time
        // on the field.
        bool tratada = true;
        semAbort([&] {
            if (tecla == Qt::Key_F2) {
                if (watched == DbeCodigoMov) spbtnPesqMovClick();
                else if (watched == dbedtCodPac) spbtnPesqPacClick();
                else if (watched == edtBolsaFam) PesquisaNIS();
                else if (watched == dbedtCOD_FARMACIA) spbtnPesqFarmaciaClick();
                else if (watched == edtCodClass) spbtnPesqClassClick();
                else if (watched == edtCodBenef) spbtnPesqBenefClick();
                else if (watched == edtCodBairro) {
                    int tec = tecla;
                    TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, tec, false);
                } else tratada = false;
            } else if (tecla == Qt::Key_F3) {
                // Without a connection module the letter-case setting falls back to 0 and the
                // registration forms can still be opened.
                const int letra = dmConexao ? dmConexao->LetraMaiuscula : 0;
                if (watched == dbedtCodPac) AbreCadastroPaciente(true);
                else if (watched == dbedtCOD_FARMACIA) TFuncaoConfig::AbreForm(QStringLiteral("frmInstituicao"), letra, 0, 0);
                else if (watched == edtCodClass) TFuncaoConfig::AbreForm(QStringLiteral("frmCadClassBeneficio"), letra, 0, 0);
                else if (watched == edtCodBenef) AbreCadastroBeneficio();
                else if (watched == edtCodBairro || watched == edtCodRua) {
                    int tec = tecla;
                    TFuncaoLocal::TeclaPesquisa(watched == edtCodBairro ? QStringLiteral("frmBairro") : QStringLiteral("frmLogradouro"),
                                                watched == edtCodBairro ? spbtnPesqBairro : spbtnPesqRua, tec, false);
                } else tratada = false;
            } else if (tecla == Qt::Key_F6 && watched == dbedtCodPac) {
                AbreCadastroPaciente(false);
            } else {
                tratada = false;
            }
        });
        // Keys not dealt with here fall through to the base form's filter at the end.
        if (tratada) return true;
    } else if (t == QEvent::FocusIn) {
        // Remembers the state and number on entry, which DbeCodigoMovExit needs to tell whether
        // the number was changed.
        if (watched == DbeCodigoMov) DbeCodigoMovEnter();
        else if (watched == edtPorcentagem) edtPorcentagemEnter();
        else if (watched == edtBolsaFam || watched == edtCodBairro || watched == edtCodRua || watched == edtCep
                 || watched == edtNumero || watched == edtFone || watched == edtCelular)
            CampoPacienteEnter(watched);
    } else if (t == QEvent::FocusOut) {
        // The list closes on any loss of focus, without the test the fields go through, so that it
        // does not stay floating over the form.
        if (watched == lstMedicamentos) {
            lstMedicamentos->hide();
        } else if (SaidaReal(event)) {
            // An exit handler may give up with EAbort, and an exception must not leave an event
            // filter.
            semAbort([&] {
                if (watched == DbeCodigoMov) DbeCodigoMovExit();
                else if (watched == dbedtCodPac) dbedtCodPacExit();
                else if (watched == edtBolsaFam) edtBolsaFamExit();
                else if (watched == edtCodBairro) {
                    // For district and street the common handling of patient fields comes first,
                    // then the field's own; the order is the same for both.
                    CampoPacienteExit(watched);
                    edtCodBairroExit();
                } else if (watched == edtCodRua) {
                    CampoPacienteExit(watched);
                    edtCodRuaExit();
                } else if (watched == edtCep || watched == edtNumero || watched == edtFone || watched == edtCelular)
                    CampoPacienteExit(watched);
                else if (watched == dbedtCOD_FARMACIA) dbedtCOD_FARMACIAExit();
                else if (watched == DbeDataSolicitacao) DbeDataSolicitacaoExit();
                else if (watched == DbeDataAutorizacao) DbeDataAutorizacaoExit();
                else if (watched == edtCodClass) edtCodClassExit();
                else if (watched == edtCodBenef) edtCodBenefExit();
                else if (watched == edtNFData) edtNFDataExit();
                else if (watched == edtPorcentagem) edtPorcentagemExit();
            });
        }
    }
    // Reached for focus events too, so the base form sees them after the handlers above have run.
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and records

void TFrmMovBeneficios::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The configuration decides whether the person is called a beneficiary ("S") or a patient, the
    // latter when nothing is configured.
    RotuloPaciente = TFuncaoConfig::LeConfigAux(QStringLiteral("Assist_Social"), QStringLiteral("F")) == QLatin1String("S")
        ? QStringLiteral("Beneficiário")
        : QStringLiteral("Paciente");
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblPaciente"))) l->setText(RotuloPaciente + QLatin1Char(':'));
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    chkImprimirAposGravar->setChecked(
        TFuncaoConfig::LeConfigAux(QStringLiteral("Imp_Benef_Gravar"), QStringLiteral("F")) == QLatin1String("S"));
    // The connections must be set before a grant is shown: reabreItens and reabreProgramas return
    // without doing anything while their dataset has none.
    cdsProgramas->SetConnection(Conexao());
    cdsMvBeneficios->SetConnection(Conexao());
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
    // Opens the header and tells whether the form may only be read. The three main buttons are
    // handed over with it; the item buttons are not, so the next lines disable those.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsCabMvBeneficio, {btnGravar, btnCancelar, btnExcluir});
    if (SomenteLeitura) {
        for (QWidget* w : std::initializer_list<QWidget*>{BtnAddItem, BtnExcluiItem, btnLimpaNF}) w->setEnabled(false);
        CarregaMovimento();
    } else {
        // With write access the form opens ready for a new grant; read-only, it shows the record
        // the dataset stands on.
        NovoMovimento();
    }
}

void TFrmMovBeneficios::NovoMovimento()
{
    if (SomenteLeitura || !cdsCabMvBeneficio->Active()) return;
    // Discards a header still being edited, without asking. Callers that want to keep the user's
    // work have to save it first, as spbtnPesqMovClick does with SalvaPendencias.
    if (TFuncaoGeral::EmEdicao(cdsCabMvBeneficio)) cdsCabMvBeneficio->Cancel();
    cdsCabMvBeneficio->Insert();
    // A provisional number: the generator is consumed only by the save.
    cdsCabMvBeneficio->SetValue(CodigoCab, TFuncaoGeral::ValorGenerator(QStringLiteral("CABMVBENEFICIO"), false));
    // The session's date is preferred to the computer's clock, which serves only when no valid
    // session date exists. Both dates of the grant start out the same.
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    cdsCabMvBeneficio->SetValue(QStringLiteral("DATA_SOLICITACAO"), hoje);
    cdsCabMvBeneficio->SetValue(QStringLiteral("DATA_AUTORIZACAO"), hoje);
    // Without a unit the column is left unset; converting an empty text would store 0 as if it
    // were a unit.
    if (dmConexao && !dmConexao->CodigoUnidade.trimmed().isEmpty())
        cdsCabMvBeneficio->SetValue(QStringLiteral("UNID_COD"), dmConexao->CodigoUnidade.trimmed().toInt());
    if (dmGeral) cdsCabMvBeneficio->SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    limpaPaciente();
    LimpaItem();
    btnLimpaNFClick();
    // Comes after the insert, because it is the dsInsert state that makes it show 100 percent, no
    // authorised value and an empty item list.
    CarregaMovimento();
    dbedtCodPac->setFocus(Qt::OtherFocusReason);
}

// Redraws the form for the header's current record. It neither saves nor asks, so pending changes
// have to be settled before it is called.
void TFrmMovBeneficios::CarregaMovimento()
{
    // A value below any real total, standing for no ceiling known yet; TotalizaSolicitado replaces
    // it at the end.
    TetoAutorizado = -1;
    // Nothing of the patient about to be shown has been changed by the user yet.
    PacienteAlterado = false;
    limpaPaciente();
    if (!cdsCabMvBeneficio->Active()) return;
    if (!dbedtCodPac->text().trimmed().isEmpty()) carregaPaciente();
    // Leaving the pharmacy field is imitated so that what depends on its code follows the new
    // record as well.
    dbedtCOD_FARMACIAExit();
    // A new grant, or an empty table, has no values of its own to show, so it starts at 100
    // percent and nothing authorised.
    if (cdsCabMvBeneficio->State() == TDataSetState::dsInsert || cdsCabMvBeneficio->IsEmpty())
        atualizaValores(100, 0);
    else
        atualizaValores(cdsCabMvBeneficio->FieldByName(QStringLiteral("PORCENTAGEM"))->AsFloat(),
                        cdsCabMvBeneficio->FieldByName(QStringLiteral("VALOR_AUTORIZADO"))->AsFloat());
    reabreItens();
    reabreProgramas();
    // Must come after the items are reopened, since it adds up the rows now in the dataset.
    TotalizaSolicitado();
}

void TFrmMovBeneficios::reabreItens()
{
    if (!cdsMvBeneficios->Connection()) return;
    // A grant being entered has no stored items, whatever its provisional number.
    const QString codigo = cdsCabMvBeneficio->Active() && cdsCabMvBeneficio->State() != TDataSetState::dsInsert
        ? cdsCabMvBeneficio->FieldByName(CodigoCab)->AsString()
        : QString();
    cdsMvBeneficios->Close();
    // Stored numbers come from a generator, so -1 finds no item, yet the dataset ends up open and
    // ready to receive new ones. If the preview showed 350 and another workstation saved its own
    // 350 meanwhile, using that number here would bring the other grant's items onto this form.
    cdsMvBeneficios->SetParam(QStringLiteral("codigo_cab"), codigo.isEmpty() ? qint64(-1) : codigo.toLongLong());
    cdsMvBeneficios->Open();
}

void TFrmMovBeneficios::reabreProgramas()
{
    if (!cdsProgramas->Connection()) return;
    bool ok = false;
    // An empty or non-numeric code fails the conversion and becomes -1 below, which empties the
    // list instead of leaving the previous patient's programs on screen.
    const qint64 paciente = dbedtCodPac->text().trimmed().toLongLong(&ok);
    cdsProgramas->Close();
    cdsProgramas->SetParams({ok ? paciente : qint64(-1)});
    cdsProgramas->Open();
    // The note belongs to the row that was selected before, so it is cleared with the reload.
    edtObsPrograma->clear();
}

// Takes the figure shown on screen, so it is as recent as the last run of TotalizaSolicitado;
// after changing items, run that first.
double TFrmMovBeneficios::TotalSolicitado() const { return edtTotalSolicitado->Value(); }

// Adds the items' subtotals and makes the result the new ceiling for the authorised value. Items
// marked 'T' are left out, because they are back in the entry fields. With 10.50, 3.25 and a
// marked 8.00 the sum is 105000 + 32500 = 137500, shown as 13.75.
void TFrmMovBeneficios::TotalizaSolicitado()
{
    qint64 total = 0;
    if (cdsMvBeneficios->Active()) {
        // Column positions are looked up once, ahead of the loop. Reading by row number leaves the
        // dataset's current record where it is, so the grid's selection does not jump.
        const int sub = cdsMvBeneficios->FieldByName(QStringLiteral("SUBTOTAL"))->Index();
        const int ed = cdsMvBeneficios->FieldByName(Editando)->Index();
        for (int i = 0; i < cdsMvBeneficios->RecordCount(); ++i)
            if (cdsMvBeneficios->RowValue(i, ed).toString() != QLatin1String("T"))
                total += moeda(cdsMvBeneficios->RowValue(i, sub).toDouble());
    }
    edtTotalSolicitado->SetValue(deMoeda(total));
    // Set from the exact sum, not from the field, so the field's formatting has no part in it. A
    // closed dataset gives a total and a ceiling of 0.
    TetoAutorizado = deMoeda(total);
}

void TFrmMovBeneficios::atualizaValores(double porcentagem, double autorizado)
{
    // The flag is up while the form itself fills both fields, so that this can be told apart from
    // the user entering a percentage or a value. Without it, one field could be recalculated from
    // the other before both stored figures are in place.
    m_mostrandoValores = true;
    edtPorcentagem->SetValue(porcentagem);
    edtValorAutorizado->SetValue(autorizado);
    m_mostrandoValores = false;
}

bool TFrmMovBeneficios::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    // A text that is not a number counts as not found and the current record stays. Otherwise
    // Locate moves to the grant, but the screen follows only when the caller runs
    // CarregaMovimento.
    return ok && cdsCabMvBeneficio->Locate(CodigoCab, n);
}

void TFrmMovBeneficios::editaCabecalho()
{
    // Acts from browse alone: a header being inserted or edited is already open for changes, and
    // an empty table has no row to edit.
    if (cdsCabMvBeneficio->Active() && cdsCabMvBeneficio->State() == TDataSetState::dsBrowse && !cdsCabMvBeneficio->IsEmpty())
        cdsCabMvBeneficio->Edit();
}

void TFrmMovBeneficios::DbeCodigoMovEnter()
{
    if (!cdsCabMvBeneficio->Active()) return;
    // Kept until the field is left. SaidaCodigo needs to know what was on screen before the user
    // typed another number over it.
    EstadoAnterior = cdsCabMvBeneficio->State();
    CodigoAnterior = cdsCabMvBeneficio->FieldByName(CodigoCab)->AsString();
}

// Leaving the code field never discards a grant being entered: the same
// number does nothing, another one first saves (asking) what is pending.
void TFrmMovBeneficios::DbeCodigoMovExit()
{
    if (!cdsCabMvBeneficio->Active()) return;
    const QString digitado = DbeCodigoMov->text().trimmed();
    // Passing through the field without changing it must have no effect. CodigoAnterior comes from
    // DbeCodigoMovEnter, so spaces at either end are ignored on both sides.
    if (digitado == CodigoAnterior.trimmed()) return;
    QString codigo;
    {
        // The braces keep this object alive for the SaidaCodigo call alone; it is gone before the
        // results are checked.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsCabMvBeneficio, EstadoAnterior, CodigoCab, CodigoAnterior);
    }
    // A save refused by a check keeps the grant on screen.
    if (TFuncaoGeral::EmEdicao(cdsCabMvBeneficio) || cdsCabMvBeneficio->ChangeCount() > 0
        || (cdsMvBeneficios->Active() && cdsMvBeneficios->ChangeCount() > 0))
        return;
    // Reached only when neither header nor items have anything pending. If 350 was on screen and
    // 120 was typed, 120 is now shown when it exists.
    if (localiza(codigo)) {
        CarregaMovimento();
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Movimento não encontrado"));
    // The field now holds a number without a record, so a new grant is started; a read-only form
    // cannot do that and stays as it is.
    if (!SomenteLeitura) NovoMovimento();
}

void TFrmMovBeneficios::spbtnPesqMovClick()
{
    // The button takes no focus, so it is moved by hand. The field being left gets its exit
    // handling before the pending data is saved, and what was just typed there is included.
    DbeCodigoMov->setFocus(Qt::OtherFocusReason);
    if (!SalvaPendencias(true)) return;
    // A search form of its own, destroyed at the end of this method, so its columns do not mix
    // with those of other searches.
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo_Cab"), QStringLiteral("Movim."), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 65);
    pesquisa.AdicionaColuna(QStringLiteral("CodPac"), QStringLiteral("Paciente"), QStringLiteral("C"), 90);
    pesquisa.AdicionaColuna(QStringLiteral("Nome_pacientes"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 235);
    pesquisa.AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("D"), 70);
    // The newest authorisations come first, and grants whose patient is not found are left out by
    // the inner join. An empty result means the user chose nothing.
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Beneficios"), QStringLiteral("Codigo_Cab"), QStringLiteral("nome_pacientes"),
        QStringLiteral("select m.codigo_cab, m.data_autorizacao as Data, m.codigo_paciente as CodPac, p.nome_pacientes, "
                       "m.valor_autorizado as Valor from cabmvbeneficio m "
                       "inner join pacientes p on p.codi_pacientes = m.codigo_paciente "
                       "order by m.data_autorizacao desc"),
        false);
    if (codigo.isEmpty()) return;
    // An insertion still open after the save step, such as an untouched new grant, is dropped
    // before the dataset moves to the chosen record.
    if (cdsCabMvBeneficio->State() == TDataSetState::dsInsert) cdsCabMvBeneficio->Cancel();
    // The search reads the database directly, while Locate looks in the dataset opened earlier, so
    // a grant chosen in the list may still be missing here.
    if (!localiza(codigo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Movimentação não encontrada"));
        NovoMovimento();
        return;
    }
    CarregaMovimento();
    dbgItens->setFocus(Qt::OtherFocusReason);
}

void TFrmMovBeneficios::btnFirstClick()
{
    // If the move is given up with EAbort, the exception passes over the next line to semAbort in
    // conecta, and the grant on screen is not reloaded over the user's entries. The other three
    // navigation methods work alike.
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCabMvBeneficio, QStringLiteral("F"), true);
    CarregaMovimento();
}
void TFrmMovBeneficios::btnPriorClick()
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCabMvBeneficio, QStringLiteral("P"), true);
    CarregaMovimento();
}
void TFrmMovBeneficios::btnNextClick()
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCabMvBeneficio, QStringLiteral("N"), true);
    CarregaMovimento();
}
void TFrmMovBeneficios::btnLastClick()
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCabMvBeneficio, QStringLiteral("L"), true);
    CarregaMovimento();
}

void TFrmMovBeneficios::btnFecharClick() { fechaJanela(); }

// ---------------------------------------------------------------- receipts

void TFrmMovBeneficios::ImprimeComprovante(int modelo)
{
    // Only the grant's number is handed to the report; with the header closed it is empty. The
    // button's name tells the generator which of the two models to print.
    const QString codigo = cdsCabMvBeneficio->Active() ? cdsCabMvBeneficio->FieldByName(CodigoCab)->AsString() : QString();
    ReportGenerator()->Imprimir(QStringLiteral("FrmMovBeneficios"),
                                modelo == 1 ? QStringLiteral("btnComprov1") : QStringLiteral("btnComprov2"), QString(),
                                {QStringLiteral("CODIGO")}, {codigo});
}

void TFrmMovBeneficios::btnComprov1Click() { ImprimeComprovante(1); }
void TFrmMovBeneficios::btnComprov2Click() { ImprimeComprovante(2); }

void TFrmMovBeneficios::pmComprovPopup(int modelo)
{
    // The menu and the button must be of the same model, so both are chosen by the same test.
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Beneficio"), objectName(), 4,
                                        modelo == 1 ? pmComprov1 : pmComprov2,
                                        modelo == 1 ? btnComprov1 : btnComprov2);
}

// ---------------------------------------------------------------- observation memo

void TFrmMovBeneficios::MostraListaMedicamentos()
{
    // Emptied and read again at each opening, so medicines registered meanwhile appear and names
    // are not repeated. Without a connection the list just opens empty.
    lstMedicamentos->clear();
    if (Conexao())
        for (const auto& linha : Conexao()->select(QStringLiteral("select nome from  medic order by nome")))
            lstMedicamentos->addItem(linha.value(0).toString());
    const QRect cursor = DbeObservacao->cursorRect();
    const QTextBlock bloco = DbeObservacao->textCursor().block();
    // The list is placed beside the end of the current paragraph: its text width plus 8 pixels
    // gives the horizontal position, so 120 pixels of text put it at 128 from the memo's left
    // edge.
    const int largura = DbeObservacao->fontMetrics().horizontalAdvance(bloco.text());
    const QPoint canto = DbeObservacao->mapTo(this, QPoint(largura + 8, DbeObservacao->height()));
    // The top is limited so that 300 pixels of list still fit: on a form 700 high it is at most
    // 400. On a form lower than 300 it stays at 0 instead of going negative.
    lstMedicamentos->setGeometry(canto.x(), qMin(canto.y(), qMax(0, height() - 300)), 300, 300);
    Q_UNUSED(cursor);
    // The list lies over widgets created after it, so it must be brought to the front to be seen.
    lstMedicamentos->raise();
    lstMedicamentos->show();
    // With a first row selected, Enter inserts something straight away and the arrow keys have a
    // starting point.
    if (lstMedicamentos->count() > 0) lstMedicamentos->setCurrentRow(0);
    // The focus comes last, once the list is visible. It brings the keys to the list, and losing
    // it again is what makes eventFilter hide the list.
    lstMedicamentos->setFocus(Qt::OtherFocusReason);
}

void TFrmMovBeneficios::InsereMedicamento()
{
    // The chosen item is taken before the focus goes back to the memo. The list and the focus are
    // put right even when nothing was chosen or the form is read-only; only the insertion is
    // skipped.
    QListWidgetItem* item = lstMedicamentos->currentItem();
    lstMedicamentos->hide();
    DbeObservacao->setFocus(Qt::OtherFocusReason);
    if (!item || SomenteLeitura) return;
    // The name goes in at the cursor, which the memo kept while the list was open; selected text
    // is replaced by it.
    DbeObservacao->textCursor().insertText(item->text());
}

// ---------------------------------------------------------------- programs

void TFrmMovBeneficios::btnProgramaClick()
{
    const QString paciente = dbedtCodPac->text().trimmed();
    // Without a patient there are no programs to show, so neither the button nor a double click on
    // the grid does anything.
    if (paciente.isEmpty()) return;
    // The window lives on the stack, which works because MostraModal returns only after it has
    // been closed.
    TfrmProgramaPac programas;
    programas.FormStyle = TfrmCustomBase::fsNormal;
    programas.setWindowTitle(QStringLiteral("Programas de ") + edtNomePac->text());
    programas.CarregaProgramas(paciente);
    TFuncaoConfig::MostraModal(&programas);
    // The programs may have been changed in that window, so the small grid is read again whichever
    // way it was closed.
    reabreProgramas();
}
