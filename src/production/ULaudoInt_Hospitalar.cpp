/*
 * Entry window for hospital admission requests, which are held in cdsLaudo and bound to the edits,
 * memos, combos and radio groups. FormShow loads the requests of the last DiasConsulta days, then
 * starts a new one, or shows the last one to a user who may only read. Key and focus events caught
 * in eventFilter start lookups, whose results go into the record through escreve. Patient, ICD and
 * procedure texts are not columns of the request, so they are read again when the record changes.
 * SalvaPendencias guards closing, saving, printing and the code search.
 */
#include "ULaudoInt_Hospitalar.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPaciente_Retorno.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_LaudoHospitalar.h"
#include "UValidadorMaiusculas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

REGISTRA_CLASSE(TfrmLaudoInt_Hospitalar);

namespace {

const QString Cod = QStringLiteral("COD");
// NovoLaudo writes this value and dbcbCarater lists it; sharing the constant keeps the two
// identical to the letter.
const QString kUrgencia = QStringLiteral("02-URGÊNCIA");
// The 0 in the second part keeps the dots, slash and dash out of the stored value; the last part
// is the character shown for an empty position.
const QString kMascaraCNPJ = QStringLiteral("99.999.999\\/9999\\-99;0;_");

QString S(const char* t) { return QString::fromUtf8(t); }

// A combo box whose list is filled again each time it opens.
class TComboRecarrega : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run just before the list drops down; left empty, the control behaves as a plain combo box.
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        // Has to come before the base call, which shows the items present at that moment.
        if (AoAbrir) AoAbrir();
        QComboBox::showPopup();
    }
};

// Rows of a lookup; a database error is "not found".
QVector<QVariantList> consulta(const QString& sql, const QVariantList& parametros)
{
    // Without a data module there is no connection, and the caller gets the same empty list as for
    // a search that finds nothing.
    if (!dmConexao) return {};
    try {
        return dmConexao->SQLConexao.select(sql, parametros);
    } catch (const std::exception&) {
        // Lookups run while the user scrolls or leaves a field, so a failed one leaves the text
        // blank instead of breaking off that action.
        return {};
    }
}

// Makes an edit for looked-up text: it cannot be typed in and is skipped by Tab. A largura of 0
// leaves the width to the layout.
QLineEdit* exibicao(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
}

QToolButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& dica, const QString& texto = QStringLiteral("..."))
{
    auto* b = botao<QToolButton>(pai, nome, texto);
    b->setToolTip(dica);
    // A button without focus leaves the cursor in the edit beside it, so clicking it does not set
    // off that edit's exit handling first.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void soDigitos(QLineEdit* e)
{
    // The pattern also accepts an empty text, so the field can be cleared. The validator is a
    // child of the edit and is destroyed with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// Returns the box and hands the button group back through grupo. A button's id is its position in
// opcoes, and opcaoClicada stores that id in the field, so reordering the texts would change the
// meaning of saved records.
QGroupBox* grupoOpcoes(QWidget* pai, const char* nome, const QString& titulo, const QStringList& opcoes, QButtonGroup*& grupo,
                       int colunas)
{
    auto* caixa = componente<QGroupBox>(pai, nome);
    caixa->setTitle(titulo);
    auto* l = new QGridLayout(caixa);
    grupo = new QButtonGroup(caixa);
    // A value of no button shows none ticked.
    grupo->setExclusive(false);
    // Options fill the grid row by row: with 3 columns, option 4 lands in row 1, column 1. As the
    // group is not exclusive, mostraOpcao has to untick the other buttons.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes.at(i), caixa);
        b->setObjectName(QLatin1String(nome) + QString::number(i));
        grupo->addButton(b, i);
        l->addWidget(b, i / colunas, i % colunas);
    }
    return caixa;
}

} // namespace

// ---------------------------------------------------------------- layout

TfrmLaudoInt_Hospitalar::TfrmLaudoInt_Hospitalar(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmLaudoInt_Hospitalar"));
    setWindowTitle(S("Laudo para Solicitação de Autorização de Internação Hospitalar"));
    cdsLaudo = new TClientDataSet(this, QStringLiteral("cdsLaudo"));
    // The parameter is the date limit set in abreLaudos. Ordering by COD makes Last() land on the
    // highest code.
    cdsLaudo->CommandText = QStringLiteral("Select * from LAUDOINTHOSP where DATA > ? order by COD");
    cdsLaudo->UpdateTableName = QStringLiteral("LAUDOINTHOSP");

    // header
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    dbedtCodigo->setMaxLength(15);
    spbtnPesqCod = botaoPesquisa(this, "spbtnPesqCod", QStringLiteral("[F2]-Pesquisa Laudo"));
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(90);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(rotulo(S("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo")));
    cabecalho->addWidget(dbedtCodigo);
    cabecalho->addWidget(spbtnPesqCod);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) cabecalho->addWidget(w);
    cabecalho->addSpacing(20);
    cabecalho->addWidget(rotulo(QStringLiteral("Data:"), dbedtData, this, QStringLiteral("lblData")));
    cabecalho->addWidget(dbedtData);
    cabecalho->addStretch();

    pgcLaudo = componente<QTabWidget>(this, "pgcLaudo");
    tbsIdentificacao = componente<QWidget>(pgcLaudo, "tbsIdentificacao");
    tbsJustificativa = componente<QWidget>(pgcLaudo, "tbsJustificativa");
    tbsProcedimento = componente<QWidget>(pgcLaudo, "tbsProcedimento");
    pgcLaudo->addTab(tbsIdentificacao, S("Identificação"));
    pgcLaudo->addTab(tbsJustificativa, S("Justificativa da Internação"));
    pgcLaudo->addTab(tbsProcedimento, QStringLiteral("Procedimento Solicitado"));

    // Puts the caption in column coluna and the edit with its companions in the next one. A second
    // pair on the same row therefore starts at column 2, and an extensao of 3 stretches a field
    // across columns 1 to 3, as wide as both pairs.
    const auto linha = [](QGridLayout* g, int l, const QString& titulo, QWidget* edit, std::initializer_list<QWidget*> resto,
                          QWidget* pai, int coluna = 0, int extensao = 1) {
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        for (QWidget* w : resto) h->addWidget(w);
        g->addWidget(rotulo(titulo, edit, pai), l, coluna);
        g->addLayout(h, l, coluna + 1, 1, extensao);
    };

    // "Identificação"
    {
        QWidget* p = tbsIdentificacao;
        dbedtEstSol = componente<QLineEdit>(p, "dbedtEstSol");
        spbtnPesqEstSol = botaoPesquisa(p, "spbtnPesqEstSol", QStringLiteral("[F2]-Pesquisa Estabelecimento"));
        spbtnCriaEstSol = botaoPesquisa(p, "spbtnCriaEstSol", QStringLiteral("[F3]-Cadastro de Instituições"), QStringLiteral("+"));
        dbedtCnesSol = componente<QLineEdit>(p, "dbedtCnesSol");
        dbedtEstExe = componente<QLineEdit>(p, "dbedtEstExe");
        spbtnPesqEstExe = botaoPesquisa(p, "spbtnPesqEstExe", QStringLiteral("[F2]-Pesquisa UPS"));
        spbtnCriaEstExe = botaoPesquisa(p, "spbtnCriaEstExe", QStringLiteral("[F3]-Cadastro de UPS"), QStringLiteral("+"));
        dbedtCnesExe = componente<QLineEdit>(p, "dbedtCnesExe");
        for (QLineEdit* e : {dbedtCnesSol, dbedtCnesExe}) e->setMaximumWidth(80);

        gbPaciente = componente<QGroupBox>(p, "gbPaciente");
        gbPaciente->setTitle(QStringLiteral("Paciente"));
        QWidget* c = gbPaciente;
        dbedtCodPac = componente<QLineEdit>(c, "dbedtCodPac");
        dbedtCodPac->setMaximumWidth(90);
        soDigitos(dbedtCodPac);
        spbtnPesqPac = botaoPesquisa(c, "spbtnPesqPac", QStringLiteral("[F2]-Pesquisa"));
        spbtnCriaPac = botaoPesquisa(c, "spbtnCriaPac", QStringLiteral("[F3]-Cadastro de Pacientes"), QStringLiteral("+"));
        spbtnCadSimplPac =
            botaoPesquisa(c, "spbtnCadSimplPac", QStringLiteral("[F6]-Cadastro simplificado de Pacientes"), QStringLiteral("S"));
        edtNomePac = exibicao(c, "edtNomePac");
        dbedtPront = componente<QLineEdit>(c, "dbedtPront");
        dbedtResp = componente<QLineEdit>(c, "dbedtResp");
        edtCNS = exibicao(c, "edtCNS");
        edtNasc = exibicao(c, "edtNasc", 90);
        edtSexo = exibicao(c, "edtSexo", 90);
        edtFone = exibicao(c, "edtFone");
        edtCodRua = exibicao(c, "edtCodRua", 70);
        edtNomeRua = exibicao(c, "edtNomeRua");
        edtNumero = exibicao(c, "edtNumero", 70);
        edtComplemento = exibicao(c, "edtComplemento");
        edtCodBairro = exibicao(c, "edtCodBairro", 70);
        edtNomeBairro = exibicao(c, "edtNomeBairro");
        edtCodCidade = exibicao(c, "edtCodCidade", 70);
        edtNomeCidade = exibicao(c, "edtNomeCidade");
        edtIBGE = exibicao(c, "edtIBGE", 80);
        edtUF = exibicao(c, "edtUF", 40);
        edtCep = exibicao(c, "edtCep", 90);
        edtMae = exibicao(c, "edtMae");

        auto* gp = new QGridLayout(c);
        linha(gp, 0, S("Código:"), dbedtCodPac, {spbtnPesqPac, spbtnCriaPac, spbtnCadSimplPac, edtNomePac}, c, 0, 3);
        linha(gp, 1, S("Prontuário*:"), dbedtPront, {}, c);
        linha(gp, 1, QStringLiteral("Resp*:"), dbedtResp, {}, c, 2);
        linha(gp, 2, QStringLiteral("C.SUS:"), edtCNS, {}, c);
        linha(gp, 2, QStringLiteral("Data Nascimento:"), edtNasc, {rotulo(QStringLiteral("Sexo:"), edtSexo, c), edtSexo}, c, 2);
        linha(gp, 3, QStringLiteral("Fone:"), edtFone, {}, c);
        linha(gp, 4, QStringLiteral("Lograd:"), edtCodRua, {edtNomeRua}, c, 0, 3);
        linha(gp, 5, QStringLiteral("Nro.:"), edtNumero, {}, c);
        linha(gp, 5, QStringLiteral("Complemento.:"), edtComplemento, {}, c, 2);
        linha(gp, 6, QStringLiteral("Bairro:"), edtCodBairro, {edtNomeBairro}, c, 0, 3);
        linha(gp, 7, QStringLiteral("Munic:"), edtCodCidade, {edtNomeCidade}, c, 0, 3);
        linha(gp, 8, QStringLiteral("IBGE:"), edtIBGE, {rotulo(QStringLiteral("UF:"), edtUF, c), edtUF}, c);
        linha(gp, 8, QStringLiteral("Cep:"), edtCep, {}, c, 2);
        linha(gp, 9, S("Mãe:"), edtMae, {}, c, 0, 3);

        auto* g = new QGridLayout;
        linha(g, 0, QStringLiteral("Estab.Solicitante:"), dbedtEstSol, {spbtnPesqEstSol, spbtnCriaEstSol}, p);
        linha(g, 0, QStringLiteral("CNES:"), dbedtCnesSol, {}, p, 2);
        linha(g, 1, QStringLiteral("Estab.Executante:"), dbedtEstExe, {spbtnPesqEstExe, spbtnCriaEstExe}, p);
        linha(g, 1, QStringLiteral("CNES:"), dbedtCnesExe, {}, p, 2);
        auto* v = new QVBoxLayout(p);
        v->addLayout(g);
        v->addWidget(gbPaciente);
        v->addStretch();
    }

    // "Justificativa da Internação"
    {
        QWidget* p = tbsJustificativa;
        dbmmSintClinicos = componente<QPlainTextEdit>(p, "dbmmSintClinicos");
        dbmmJustif = componente<QPlainTextEdit>(p, "dbmmJustif");
        dbmmResExames = componente<QPlainTextEdit>(p, "dbmmResExames");
        // Tab would otherwise be typed into the memo; this way it moves on to the next field.
        for (QPlainTextEdit* m : {dbmmSintClinicos, dbmmJustif, dbmmResExames}) m->setTabChangesFocus(true);
        // Builds the code edit, search button and description for one ICD code and returns them
        // through the references, so that the three codes look and behave alike.
        const auto cid = [p](const char* nome, const char* botaoNome, const char* descr, QLineEdit*& e, QToolButton*& b,
                             QLineEdit*& d) {
            e = componente<QLineEdit>(p, nome);
            e->setMaximumWidth(70);
            e->setValidator(new TValidadorMaiusculas(nullptr, e));
            b = botaoPesquisa(p, botaoNome, QStringLiteral("[F2]-Pesquisa CID"));
            d = exibicao(p, descr);
        };
        cid("dbedtCid10Princ", "spbtnCid10Princ", "edtDescrCid10Princ", dbedtCid10Princ, spbtnCid10Princ, edtDescrCid10Princ);
        cid("dbedtCid10Sec", "spbtnCid10Sec", "edtDescrCid10Sec", dbedtCid10Sec, spbtnCid10Sec, edtDescrCid10Sec);
        cid("dbedtCid10CA", "spbtnCid10CA", "edtDescrCid10CA", dbedtCid10CA, spbtnCid10CA, edtDescrCid10CA);
        dbedtDiagInicial = componente<QLineEdit>(p, "dbedtDiagInicial");
        auto* v = new QVBoxLayout(p);
        v->addWidget(rotulo(QStringLiteral("Sintomas Clinicos:"), dbmmSintClinicos, p));
        v->addWidget(dbmmSintClinicos);
        v->addWidget(rotulo(S("Condições que justificam a internação:"), dbmmJustif, p));
        v->addWidget(dbmmJustif);
        v->addWidget(rotulo(S("Principais resultados de provas diagnósticas:"), dbmmResExames, p));
        v->addWidget(dbmmResExames);
        auto* g = new QGridLayout;
        linha(g, 0, QStringLiteral("CID10 Princ.:"), dbedtCid10Princ, {spbtnCid10Princ, edtDescrCid10Princ}, p);
        linha(g, 1, QStringLiteral("CID 10 Sec.:"), dbedtCid10Sec, {spbtnCid10Sec, edtDescrCid10Sec}, p);
        linha(g, 2, QStringLiteral("CID10 Causas Ass.:"), dbedtCid10CA, {spbtnCid10CA, edtDescrCid10CA}, p);
        linha(g, 3, QStringLiteral("Diag. Inicial:"), dbedtDiagInicial, {}, p);
        v->addLayout(g);
    }

    // "Procedimento Solicitado"
    {
        QWidget* p = tbsProcedimento;
        dbedtProced = componente<QLineEdit>(p, "dbedtProced");
        dbedtProced->setMaximumWidth(100);
        soDigitos(dbedtProced);
        spbtnPesqProced = botaoPesquisa(p, "spbtnPesqProced", QStringLiteral("[F2]-Pesquisa Procedimento"));
        edtNomeProced = exibicao(p, "edtNomeProced");
        dbcbClinica = componente<QComboBox>(p, "dbcbClinica");
        dbcbClinica->addItems({QStringLiteral("CIRURGIA"), S("OBSTETRÍCIA"), S("C/ MÉDICO"), QStringLiteral("TISLOPNEUMOL"),
                               QStringLiteral("PSIQUIATRIA"), QStringLiteral("PEDIATRIA"), QStringLiteral("OUTROS")});
        dbcbCarater = componente<QComboBox>(p, "dbcbCarater");
        dbcbCarater->addItems({QStringLiteral("01-ELETIVA"), kUrgencia});
        dbcbTpDoc = componente<QComboBox>(p, "dbcbTpDoc");
        dbcbTpDoc->addItems({QStringLiteral("CPF"), QStringLiteral("CNS")});
        dbedtNDoc = componente<QLineEdit>(p, "dbedtNDoc");
        auto* nomeProf = new TComboRecarrega(p);
        nomeProf->setObjectName(QStringLiteral("dbcbNomeProf"));
        // The list is read again at each opening, so a professional registered while this window
        // is open can be chosen without reopening it.
        nomeProf->AoAbrir = [this] { carregaProfissionais(); };
        dbcbNomeProf = nomeProf;
        dbcbNomeProf->setToolTip(QStringLiteral("Servidor com 'Realiza Laudo' marcado."));
        dbedtDtSolicit = componente<QLineEdit>(p, "dbedtDtSolicit");
        dbedtDtSolicit->setMaximumWidth(90);
        // The ids run from 0 to 3 in this order; tbsProcedimentoShow relies on "Nenhum" being 3.
        dbrgTpAcid = grupoOpcoes(p, "dbrgTpAcid", QStringLiteral("Tipos Acidente:"),
                                 {S("Acidente de Trânsito"), QStringLiteral("Acidente de Trabalho Típico"),
                                  QStringLiteral("Acidente de Trabalho Trajeto"), QStringLiteral("Nenhum")},
                                 grpTpAcid, 2);
        dbedtCnpjSeg = componente<QLineEdit>(p, "dbedtCnpjSeg");
        dbedtNBilhete = componente<QLineEdit>(p, "dbedtNBilhete");
        dbedtSerie = componente<QLineEdit>(p, "dbedtSerie");
        dbedtCnpjEmp = componente<QLineEdit>(p, "dbedtCnpjEmp");
        dbedtCnaeEmp = componente<QLineEdit>(p, "dbedtCnaeEmp");
        dbedtCbor = componente<QLineEdit>(p, "dbedtCbor");
        // Shown with their punctuation, stored as the 14 digits.
        for (QLineEdit* e : {dbedtCnpjSeg, dbedtCnpjEmp}) {
            DataBinding::setEditMask(e, kMascaraCNPJ);
            e->setMaximumWidth(140);
        }
        // The ids run from 0 to 5 in this order; tbsProcedimentoShow relies on "Não segurado"
        // being 5.
        dbrgVinculo = grupoOpcoes(p, "dbrgVinculo", S("Vinculo com a Previdência"),
                                  {QStringLiteral("Empregado"), QStringLiteral("Empregador"), S("Autônomo"),
                                   QStringLiteral("Desempregado"), QStringLiteral("Aposentado"), S("Não segurado")},
                                  grpVinculo, 3);
        auto* profAut = new TComboRecarrega(p);
        profAut->setObjectName(QStringLiteral("dbcbProfAut"));
        profAut->AoAbrir = [this] { carregaAutorizadores(); };
        dbcbProfAut = profAut;
        spbtnCadProfAut = botaoPesquisa(p, "spbtnCadProfAut", QStringLiteral("Cadastro de Profissional Autorizador"),
                                        QStringLiteral("+"));
        dbedtCodOrgaoEm = componente<QLineEdit>(p, "dbedtCodOrgaoEm");
        dbcbTpDocAut = componente<QComboBox>(p, "dbcbTpDocAut");
        dbcbTpDocAut->addItems({QStringLiteral("CPF"), QStringLiteral("CNS")});
        dbedtNDocAut = componente<QLineEdit>(p, "dbedtNDocAut");
        dbedtDtAut = componente<QLineEdit>(p, "dbedtDtAut");
        dbedtDtAut->setMaximumWidth(90);

        auto* g = new QGridLayout;
        linha(g, 0, S("Procedimento:"), dbedtProced, {spbtnPesqProced, edtNomeProced}, p, 0, 3);
        linha(g, 1, S("Clínica:"), dbcbClinica, {}, p);
        linha(g, 1, S("Caráter Intern.:"), dbcbCarater, {}, p, 2);
        linha(g, 2, QStringLiteral("Solicitante:"), dbcbNomeProf, {}, p, 0, 3);
        linha(g, 3, QStringLiteral("Tipo"), dbcbTpDoc, {rotulo(QStringLiteral("CNS/CPF:"), dbedtNDoc, p), dbedtNDoc}, p);
        linha(g, 3, S("Dt.Solicitação:"), dbedtDtSolicit, {}, p, 2);
        auto* v = new QVBoxLayout(p);
        v->addLayout(g);
        v->addWidget(dbrgTpAcid);
        auto* g2 = new QGridLayout;
        linha(g2, 0, QStringLiteral("CNPJ Seguradora:"), dbedtCnpjSeg, {}, p);
        linha(g2, 0, QStringLiteral("Bilhete:"), dbedtNBilhete, {rotulo(S("Série:"), dbedtSerie, p), dbedtSerie}, p, 2);
        linha(g2, 1, QStringLiteral("CNPJ Empresa:"), dbedtCnpjEmp, {}, p);
        linha(g2, 1, QStringLiteral("CNAE:"), dbedtCnaeEmp, {rotulo(QStringLiteral("CBOR:"), dbedtCbor, p), dbedtCbor}, p, 2);
        v->addLayout(g2);
        v->addWidget(dbrgVinculo);
        auto* g3 = new QGridLayout;
        linha(g3, 0, QStringLiteral("Profiss. Autorizador:"), dbcbProfAut, {spbtnCadProfAut}, p, 0, 3);
        linha(g3, 1, S("Cód Orgão Emissor:"), dbedtCodOrgaoEm, {}, p);
        linha(g3, 1, QStringLiteral("Tipo Docto"), dbcbTpDocAut, {}, p, 2);
        linha(g3, 2, QStringLiteral("Num Documento:"), dbedtNDocAut, {}, p);
        linha(g3, 2, S("Data Autorização:"), dbedtDtAut, {}, p, 2);
        v->addLayout(g3);
        v->addStretch();
    }

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov."));
    popComprov = new QMenu(btnComprov);
    popComprov->setObjectName(QStringLiteral("popComprov"));

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cabecalho);
    principal->addWidget(pgcLaudo);
    principal->addLayout(linhaDeBotoes({btnGravar, btnImprimir, btnExcluir, btnFechar, btnCancelar, btnComprov}));

    // bindings
    const auto liga = [this](QLineEdit* e, const char* campo) { DataBinding::bindEdit(e, cdsLaudo, QLatin1String(campo)); };
    // The links are made by column name while the dataset is still closed; FormShow opens it later
    // through abreLaudos.
    liga(dbedtCodigo, "COD");
    liga(dbedtData, "DATA");
    liga(dbedtEstSol, "ESTSOL");
    liga(dbedtCnesSol, "CNESSOL");
    liga(dbedtEstExe, "ESTEXE");
    liga(dbedtCnesExe, "CNESEXE");
    liga(dbedtCodPac, "PACIENTE");
    liga(dbedtPront, "PRONT");
    liga(dbedtResp, "RESP");
    liga(dbedtDiagInicial, "DIAGINICIAL");
    liga(dbedtCid10Princ, "CID10PRINC");
    liga(dbedtCid10Sec, "CID10SEC");
    liga(dbedtCid10CA, "CID10CA");
    liga(dbedtProced, "PROCED");
    liga(dbedtNDoc, "NDOC");
    liga(dbedtDtSolicit, "DTSOLICIT");
    liga(dbedtCnpjSeg, "CNPJSEG");
    liga(dbedtNBilhete, "NBILHETE");
    liga(dbedtSerie, "SERIE");
    liga(dbedtCnpjEmp, "CNPJEMP");
    liga(dbedtCnaeEmp, "CNAEEMP");
    liga(dbedtCbor, "CBOR");
    liga(dbedtCodOrgaoEm, "CODORGAOEM");
    liga(dbedtNDocAut, "NDOCAUT");
    liga(dbedtDtAut, "DTAUT");
    DataBinding::bindMemo(dbmmSintClinicos, cdsLaudo, QStringLiteral("SINTCLINICOS"));
    DataBinding::bindMemo(dbmmJustif, cdsLaudo, QStringLiteral("JUSTIF"));
    DataBinding::bindMemo(dbmmResExames, cdsLaudo, QStringLiteral("RESEXAMES"));
    DataBinding::bindComboBox(dbcbClinica, cdsLaudo, QStringLiteral("CLINICA"), false);
    DataBinding::bindComboBox(dbcbCarater, cdsLaudo, QStringLiteral("CARATER"), false);
    DataBinding::bindComboBox(dbcbTpDoc, cdsLaudo, QStringLiteral("TPDOC"), false);
    DataBinding::bindComboBox(dbcbNomeProf, cdsLaudo, QStringLiteral("NOMEPROF"), false);
    DataBinding::bindComboBox(dbcbProfAut, cdsLaudo, QStringLiteral("PROFAUT"), false);
    DataBinding::bindComboBox(dbcbTpDocAut, cdsLaudo, QStringLiteral("TPDOCAUT"), false);
    // The two radio groups are bound by hand. The link's dataChanged ticks the button that matches
    // the field, and idClicked carries the user's choice back to it.
    for (auto [grupo, campo] : {std::pair{grpTpAcid, "TPACID"}, std::pair{grpVinculo, "VINCULO"}}) {
        auto* link = new TFieldDataLink(grupo, cdsLaudo, QLatin1String(campo));
        const QString nome = QLatin1String(campo);
        // C++17 does not let a lambda capture a structured binding, so the group is first copied
        // to an ordinary variable.
        QButtonGroup* g = grupo;
        connect(link, &TFieldDataLink::dataChanged, this, [this, g, nome] { mostraOpcao(g, nome); });
        connect(g, &QButtonGroup::idClicked, this, [this, g, nome](int id) { opcaoClicada(g, nome, id); });
    }

    // Leaves COD as the one column flagged as key before a changed record is sent to the database.
    cdsLaudo->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName == Cod;
    };
    // When the error is a code already in use, it is noted in m_conflitoChave, which
    // SalvaPendencias passes to AplicaComChaveLivre so that another code can be tried. Other
    // errors take the ordinary path through ErroReconciliacao.
    cdsLaudo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("LAUDOINTHOSP"), Cod)) m_conflitoChave = true;
        else ErroReconciliacao(ds, e, k, d);
    };
    // The read-only texts have no binding, so moving to another record has to refresh them here.
    cdsLaudo->AfterScroll = [this](TClientDataSet&) { mostraRegistro(); };

    // eventFilter acts on these edits alone. A field given a key or exit action there has to be
    // listed here too, or its branch is not reached.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, dbedtEstSol, dbedtEstExe, dbedtCodPac, dbedtCid10Princ,
                                                      dbedtCid10Sec, dbedtCid10CA, dbedtProced, dbedtNDoc, dbedtCnpjSeg,
                                                      dbedtCnpjEmp})
        w->installEventFilter(this);
    // Wraps a handler so that EAbort, the silent stop, ends it quietly; Qt does not support
    // exceptions that leave a slot. The function is captured by value because the wrapper lives on
    // after the constructor.
    const auto protegido = [](const std::function<void()>& f) {
        return [f] {
            try {
                f();
            } catch (const EAbort&) {
            }
        };
    };
    connect(spbtnPesqCod, &QToolButton::clicked, this, protegido([this] { spbtnPesqCodClick(); }));
    connect(spbtnPesqEstSol, &QToolButton::clicked, this, protegido([this] { spbtnPesqEstSolClick(); }));
    connect(spbtnPesqEstExe, &QToolButton::clicked, this, protegido([this] { spbtnPesqEstExeClick(); }));
    connect(spbtnCriaEstSol, &QToolButton::clicked, this, protegido([this] { spbtnCriaEstSolClick(); }));
    connect(spbtnCriaEstExe, &QToolButton::clicked, this, protegido([this] { spbtnCriaEstExeClick(); }));
    connect(spbtnPesqPac, &QToolButton::clicked, this, protegido([this] { spbtnPesqPacClick(); }));
    connect(spbtnCriaPac, &QToolButton::clicked, this, protegido([this] { AbreCadastroPaciente(true); }));
    connect(spbtnCadSimplPac, &QToolButton::clicked, this, protegido([this] { AbreCadastroPaciente(false); }));
    connect(spbtnCid10Princ, &QToolButton::clicked, this, protegido([this] { PesquisaCid(dbedtCid10Princ); }));
    connect(spbtnCid10Sec, &QToolButton::clicked, this, protegido([this] { PesquisaCid(dbedtCid10Sec); }));
    connect(spbtnCid10CA, &QToolButton::clicked, this, protegido([this] { PesquisaCid(dbedtCid10CA); }));
    connect(spbtnPesqProced, &QToolButton::clicked, this, protegido([this] { spbtnPesqProcedClick(); }));
    connect(spbtnCadProfAut, &QToolButton::clicked, this, protegido([this] { spbtnCadProfAutClick(); }));
    // activated fires when the user picks an entry, not when the program changes the list or the
    // selection. Both handlers read the chosen name from the dataset, so the combo's binding, made
    // further up, has to have stored it by then.
    connect(dbcbNomeProf, qOverload<int>(&QComboBox::activated), this, protegido([this] { dbcbNomeProfChange(); }));
    connect(dbcbProfAut, qOverload<int>(&QComboBox::activated), this, protegido([this] { dbcbProfAutChange(); }));
    connect(pgcLaudo, &QTabWidget::currentChanged, this, [this](int) {
        if (pgcLaudo->currentWidget() == tbsProcedimento) tbsProcedimentoShow();
    });
    connect(btnFirst, &QPushButton::clicked, this, protegido([this] { btnFirstClick(); }));
    connect(btnPrior, &QPushButton::clicked, this, protegido([this] { btnPriorClick(); }));
    connect(btnNext, &QPushButton::clicked, this, protegido([this] { btnNextClick(); }));
    connect(btnLast, &QPushButton::clicked, this, protegido([this] { btnLastClick(); }));
    // btnGravarClick and btnImprimirClick catch EAbort themselves, so they are connected without
    // the wrapper.
    connect(btnGravar, &QPushButton::clicked, this, &TfrmLaudoInt_Hospitalar::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, protegido([this] { btnCancelarClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, protegido([this] { btnExcluirClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmLaudoInt_Hospitalar::btnImprimirClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmLaudoInt_Hospitalar::btnComprovClick);
    // The menu is filled again at each right click, and an empty one is not shown. pos is relative
    // to the button, hence the conversion to screen coordinates.
    btnComprov->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnComprov, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popComprovPopup();
        if (!popComprov->isEmpty()) popComprov->popup(btnComprov->mapToGlobal(pos));
    });
    connect(btnFechar, &QPushButton::clicked, this, &TfrmLaudoInt_Hospitalar::btnFecharClick);
}

// Serves the edits registered in the constructor: F2 searches, F3 and F6 open registrations, and
// leaving a field checks it or loads its description. Answering true swallows the event.
bool TfrmLaudoInt_Hospitalar::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // In the code field a printable character that is not a digit is swallowed: "a" is refused
        // and "7" passes. Keys without text, such as the arrows, and control characters, such as
        // Backspace, go through.
        if (watched == dbedtCodigo && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        const int tecla = k->key();
        // Starts as true so that a lookup ended by EAbort still counts as handled; the branches
        // that match no field set it to false.
        bool tratada = true;
        try {
            if (tecla == Qt::Key_F2) {
                if (watched == dbedtCodigo) spbtnPesqCodClick();
                else if (watched == dbedtEstSol) spbtnPesqEstSolClick();
                else if (watched == dbedtEstExe) spbtnPesqEstExeClick();
                else if (watched == dbedtCodPac) spbtnPesqPacClick();
                else if (watched == dbedtCid10Princ || watched == dbedtCid10Sec || watched == dbedtCid10CA)
                    PesquisaCid(static_cast<QLineEdit*>(watched));
                else if (watched == dbedtProced) spbtnPesqProcedClick();
                else tratada = false;
            } else if (tecla == Qt::Key_F3) {
                if (watched == dbedtEstSol) spbtnCriaEstSolClick();
                else if (watched == dbedtEstExe) spbtnCriaEstExeClick();
                else if (watched == dbedtCodPac) AbreCadastroPaciente(true);
                else tratada = false;
            } else if (tecla == Qt::Key_F6 && watched == dbedtCodPac) {
                AbreCadastroPaciente(false);
            } else {
                tratada = false;
            }
        } catch (const EAbort&) {
        }
        if (tratada) return true;
    } else if (tipo == QEvent::FocusIn) {
        if (watched == dbedtCodigo) dbedtCodigoEnter();
    } else if (tipo == QEvent::FocusOut && SaidaReal(event)) {
        // Reached when SaidaReal accepts the loss of focus. A handler that stops with EAbort ends
        // here, and the event still goes on.
        try {
            if (watched == dbedtCodigo) dbedtCodigoExit();
            else if (watched == dbedtCodPac) dbedtCodPacExit();
            else if (watched == dbedtCid10Princ || watched == dbedtCid10Sec || watched == dbedtCid10CA)
                CidExit(static_cast<QLineEdit*>(watched));
            else if (watched == dbedtProced) dbedtProcedExit();
            else if (watched == dbedtNDoc) dbedtNDocExit();
            else if (watched == dbedtCnpjSeg || watched == dbedtCnpjEmp) CnpjExit(static_cast<QLineEdit*>(watched));
        } catch (const EAbort&) {
        }
    }
    // Focus events go on to the base filter even after a handler has run, so the edit still does
    // its own focus work.
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and records

void TfrmLaudoInt_Hospitalar::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Has to be read before abreLaudos, which subtracts these days from the session date; 30 is
    // handed in as the default.
    DiasConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Laudo_Consulta"), 30);
    abreLaudos();
    // Done after abreLaudos, when the dataset has its fields. FindField, unlike a direct use of
    // the field, lets a missing column pass.
    for (const char* campo : {"CNPJSEG", "CNPJEMP"})
        if (TField* f = cdsLaudo->FindField(QLatin1String(campo))) f->EditMask = kMascaraCNPJ;
    // In a Qt mask 0 is an optional digit, 9 a required one and \- a literal dash, so 12345678 is
    // shown as 12345-678.
    edtCep->setInputMask(QStringLiteral("00000\\-999;_"));
    carregaAutorizadores();
    // The list must be filled before NovoLaudo runs, because that method picks the professional by
    // itself when the list holds a single name.
    carregaProfissionais();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        // Locks the fields as well as the buttons, since the bound controls could otherwise still
        // change the record. mostraOpcao reads the same flag to disable the radio groups.
        for (const auto& f : cdsLaudo->Fields()) f->ReadOnly = true;
        cdsLaudo->Last();
        // Called outright so that the read-only texts are filled even if Last() leaves the cursor
        // where it already was.
        mostraRegistro();
    } else {
        NovoLaudo();
    }
}

// Asks about pending changes through SalvaPendencias. Answering no to the question discards them
// and lets the window close.
void TfrmLaudoInt_Hospitalar::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    // A save stopped by a check keeps the window, and what was typed, open.
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    // An MDI child is destroyed on closing; with another form style Action keeps the value the
    // caller gave it.
    if (FormStyle == fsMDIChild) Action = caFree;
}

// The requests after the session date minus the days of the parameter, the
// date bound.
void TfrmLaudoInt_Hospitalar::abreLaudos()
{
    // With a session date of 31 March and 30 days the limit is 1 March, and as the query asks for
    // later dates the first day loaded is 2 March. The limit is kept in a member because the code
    // search must cover the same span for localiza to find what was chosen.
    m_limite = TFuncaoGeral::DataSessao().addDays(-DiasConsulta);
    cdsLaudo->Close();
    cdsLaudo->ClearParams();
    cdsLaudo->SetParams({m_limite});
    cdsLaudo->Open();
}

// Leaves the form on a fresh record with its defaults filled in. It does nothing for a user who
// may only read or while the dataset is closed.
void TfrmLaudoInt_Hospitalar::NovoLaudo()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    // Typing not yet posted is dropped here, so a caller that wants to keep it has to save first,
    // as btnGravarClick does.
    if (TFuncaoGeral::EmEdicao(cdsLaudo)) cdsLaudo->Cancel();
    cdsLaudo->Insert();
    // This code is a proposal. Another station can save the same one first, which SalvaPendencias
    // deals with when the record is applied.
    const int codigo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("LaudoIntHosp"), QStringLiteral("Cod"));
    cdsLaudo->SetValue(Cod, codigo);
    // A next code of 1 means there is no earlier request to copy from. Otherwise both
    // establishments and their CNES are taken over from the request with the highest code.
    if (codigo > 1) {
        const auto r = consulta(QStringLiteral("select first 1 ESTSOL, CNESSOL, ESTEXE, CNESEXE from LAUDOINTHOSP order by COD desc"), {});
        if (!r.isEmpty()) {
            // The names are matched to the selected columns by position, so this list and the
            // select must keep the same order.
            const QStringList campos{QStringLiteral("ESTSOL"), QStringLiteral("CNESSOL"), QStringLiteral("ESTEXE"), QStringLiteral("CNESEXE")};
            for (int i = 0; i < campos.size(); ++i) cdsLaudo->SetValue(campos.at(i), r.first().value(i));
        }
    }
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Laudo_AIH_Carater"), QStringLiteral("F")) == QLatin1String("S"))
        cdsLaudo->SetValue(QStringLiteral("CARATER"), kUrgencia);
    // With a single professional there is nothing to choose. The handler is called by hand, since
    // a value set by the program does not fire the combo's activated signal.
    if (dbcbNomeProf->count() == 1) {
        cdsLaudo->SetValue(QStringLiteral("NOMEPROF"), dbcbNomeProf->itemText(0));
        dbcbNomeProfChange();
    }
    cdsLaudo->SetValue(QStringLiteral("DATA"), TFuncaoGeral::DataSessao());
    LimpaDadosPaciente();
    for (QLineEdit* e : {edtDescrCid10Princ, edtDescrCid10Sec, edtDescrCid10CA, edtNomeProced}) e->clear();
    pgcLaudo->setCurrentWidget(tbsIdentificacao);
}

// Clears the patient's texts along with the tooltip of dbedtResp, which carregaPaciente builds
// from the same patient.
void TfrmLaudoInt_Hospitalar::LimpaDadosPaciente()
{
    for (QLineEdit* e : {edtNomePac, edtCNS, edtNasc, edtSexo, edtFone, edtCodRua, edtNomeRua, edtNumero, edtComplemento,
                         edtCodBairro, edtNomeBairro, edtCodCidade, edtNomeCidade, edtIBGE, edtUF, edtCep, edtMae})
        e->clear();
    dbedtResp->setToolTip(QString());
}

// The read-only fields of the record shown: patient, ICD descriptions and the procedure.
void TfrmLaudoInt_Hospitalar::mostraRegistro()
{
    if (!cdsLaudo->Active()) return;
    carregaPaciente();
    // CidExit works from the text in the edits and not from the dataset, so the bindings must
    // already show the new record at this point.
    for (QLineEdit* e : {dbedtCid10Princ, dbedtCid10Sec, dbedtCid10CA}) CidExit(e);
    mostraProcedimento(true);
}

// Clears first, so an empty code, an unknown patient or a failed query leaves blanks and not the
// data of the patient shown before.
void TfrmLaudoInt_Hospitalar::carregaPaciente()
{
    LimpaDadosPaciente();
    if (!cdsLaudo->Active() || cdsLaudo->IsEmpty()) return;
    const QString codigo = cdsLaudo->FieldByName(QStringLiteral("PACIENTE"))->AsString().trimmed();
    if (codigo.isEmpty()) return;
    // Left joins keep a patient whose street, district or city is not registered. The city key is
    // cast to text because the patient's row is compared as text.
    const auto r = consulta(
        QStringLiteral("select p.NOME_PACIENTES, p.NSUS, p.NASC_PACIENTES, p.FONE_PACIENTES, p.CODI_RUAS, r.NOME_RUAS, "
                       "p.NUME_PACIENTES, p.COMP_PACIENTES, p.CODI_CIDADES, c.NOME_CIDADES, p.UF, p.CEPE_PACIENTES, "
                       "p.NMAE_PACIENTES, p.CODI_BAIRROS, b.NOME_BAIRROS, p.SEXO_PACIENTES from PACIENTES p "
                       "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                       "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "left join CIDADES c on cast(c.CODI_CIDADES as varchar(11)) = p.CODI_CIDADES "
                       "where p.CODI_PACIENTES = ?"),
        {codigo.toLongLong()});
    if (r.isEmpty()) return;
    const QVariantList& l = r.first();
    // The index is the column's position in the select above, so a column inserted in the middle
    // would shift the assignments that follow.
    const auto t = [&l](int i) { return l.value(i).toString().trimmed(); };
    edtNomePac->setText(t(0));
    edtCNS->setText(t(1));
    edtNasc->setText(TFuncaoGeral::FormataData(l.value(2).toDate()));
    edtFone->setText(t(3));
    edtCodRua->setText(t(4));
    edtNomeRua->setText(t(5));
    edtNumero->setText(t(6));
    edtComplemento->setText(t(7));
    edtCodCidade->setText(t(8));
    edtNomeCidade->setText(t(9));
    // The patient's city code also serves as the IBGE number, so column 8 is shown in two fields.
    edtIBGE->setText(t(8));
    edtUF->setText(t(10));
    edtCep->setText(t(11));
    edtMae->setText(t(12));
    edtCodBairro->setText(t(13));
    edtNomeBairro->setText(t(14));
    const QString sexo = t(15).toUpper();
    // Anything other than M or F leaves the field blank.
    edtSexo->setText(sexo == QLatin1String("M") ? QStringLiteral("Masculino") : sexo == QLatin1String("F") ? QStringLiteral("Feminino") : QString());
    // The composed text appears as a tooltip only; the RESP column keeps what was typed.
    dbedtResp->setToolTip(TextoResponsavel(sexo, t(12), cdsLaudo->FieldByName(QStringLiteral("RESP"))->AsString()));
}

// Builds the text for the person responsible. For a woman whose mother is X, an empty name or "A
// MESMA" gives "A Mesma - Mãe.: X", and the name Y gives "Y - Mãe.: X". Any sex other than F takes
// the masculine form.
QString TfrmLaudoInt_Hospitalar::TextoResponsavel(const QString& sexo, const QString& mae, const QString& responsavel)
{
    const QString prefixo = sexo.trimmed().toUpper() == QLatin1String("F") ? QStringLiteral("A Mesma - ") : QStringLiteral("O Mesmo - ");
    const QString parteMae = S("Mãe.: ") + mae;
    const QString resp = responsavel.trimmed();
    if (resp.isEmpty()) return prefixo + parteMae;
    // A text that already carries "MAE:" is returned as typed, so the mother is not added a second
    // time.
    if (resp.toUpper().contains(QLatin1String("MAE:"))) return resp;
    // Looks at the first ten characters only, enough for "O MESMO", so that the same letters
    // further along in a name do not count as "the same person".
    if (resp.left(10).toUpper().contains(QLatin1String("MESM"))) return prefixo + parteMae;
    return resp + QStringLiteral(" - ") + parteMae;
}

// Joins the parts of an address: "Rua A", "10", "Casa 2" and "Centro" give "Rua A, 10/ Casa 2 -
// Centro". A null street or district, which is what a left join without a match yields, gives an
// empty text. A district that is merely blank is just left off.
QString TfrmLaudoInt_Hospitalar::TextoEndereco(const QVariant& nomeRua, const QString& numero, const QString& complemento,
                                               const QVariant& nomeBairro)
{
    if (nomeRua.isNull() || nomeBairro.isNull()) return QString();
    QString s = nomeRua.toString().trimmed() + QStringLiteral(", ") + numero.trimmed();
    if (!complemento.trimmed().isEmpty()) s += QStringLiteral("/ ") + complemento.trimmed();
    if (!nomeBairro.toString().trimmed().isEmpty()) s += QStringLiteral(" - ") + nomeBairro.toString().trimmed();
    return s;
}

void TfrmLaudoInt_Hospitalar::localiza(const QString& codigo)
{
    bool ok = false;
    // A text that is not a number sets ok to false and, like 0 or a negative code, skips the
    // search.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (ok && n > 0 && cdsLaudo->Locate(Cod, n)) return;
    // Only the loaded requests are reachable: any other code starts a new one.
    if (cdsLaudo->State() != TDataSetState::dsInsert) NovoLaudo();
}

void TfrmLaudoInt_Hospitalar::dbedtCodigoEnter()
{
    if (!cdsLaudo->Active()) return;
    // State and code as they stood on entry; dbedtCodigoExit hands both to SaidaCodigo after the
    // user may have typed over the code.
    EstadoAnterior = cdsLaudo->State();
    CodigoAnterior = cdsLaudo->FieldByName(Cod)->AsString();
}

void TfrmLaudoInt_Hospitalar::dbedtCodigoExit()
{
    if (!cdsLaudo->Active() || SomenteLeitura) return;
    QString codigo;
    {
        // The braces end the life of janela before localiza runs, so it covers the SaidaCodigo
        // call and nothing more.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsLaudo, EstadoAnterior, Cod, CodigoAnterior);
    }
    localiza(codigo);
}

void TfrmLaudoInt_Hospitalar::spbtnPesqCodClick()
{
    // Taking the focus first makes the field being edited lose it, so its exit handling runs
    // before SalvaPendencias looks at the record.
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("NomePac"), QStringLiteral("Nome do paciente"), QStringLiteral("E"), 250);
    // Uses the limit of the loaded requests, so that the search does not offer a code localiza
    // could not reach.
    pesquisa.Parametros = {m_limite};
    pesquisa.ExecutaPesquisa(QStringLiteral("Laudo"), QStringLiteral("Cod"), QStringLiteral("NomePac"),
                             QStringLiteral("Select l.Cod, l.Data, p.Nome_Pacientes as NomePac, l.Estsol from LaudoIntHosp l "
                                            "left join Pacientes p on p.Codi_Pacientes = l.Paciente "
                                            "where l.Data > ? order by l.Data desc, l.Cod desc"),
                             QStringLiteral("Estsol"), QString());
    // An empty ChaveRetorno is not treated apart: localiza then starts a new request, unless one
    // is already being inserted.
    localiza(pesquisa.ChaveRetorno);
}

// ---------------------------------------------------------------- establishments and patient

void TfrmLaudoInt_Hospitalar::escreve(const QString& campo, const QVariant& valor)
{
    // Lookups write through here because a record that is only being browsed has to enter edit
    // mode before a field can take a value. Text is cut to the column: 75 characters for a column
    // of size 60 keep the first 60. Other types are passed on as they are.
    editaLaudo();
    TField* f = cdsLaudo->FieldByName(campo);
    QVariant v = valor;
    // A looked-up text longer than the column keeps what the column holds.
    if (f->Size > 0 && v.typeId() == QMetaType::QString && v.toString().size() > f->Size) v = v.toString().left(f->Size);
    f->SetValue(v);
}

// Switches from browsing to editing only. A record already being edited or inserted stays as it
// is, and a closed dataset is left alone.
void TfrmLaudoInt_Hospitalar::editaLaudo()
{
    if (cdsLaudo->Active() && cdsLaudo->State() == TDataSetState::dsBrowse) cdsLaudo->Edit();
}

void TfrmLaudoInt_Hospitalar::spbtnPesqEstSolClick()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Convenios"), QStringLiteral("E"), 180);
    // In this table the Fax column is read as the CNES: it is shown under that heading and copied
    // to CNESSOL below.
    pesquisa.AdicionaColuna(QStringLiteral("Fax"), QStringLiteral("CNES"), QStringLiteral("C"), 70);
    const QString chave = pesquisa.Pesquisa(S("Convênio (Instituição)"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                            QStringLiteral("Select Cod, Nome, Fax from Convenios order by nome"), false);
    if (chave.isEmpty() || !pesquisa.cdsPesqGen) return;
    // The name and the CNES are read from the row the search dataset stands on, which saves a
    // second query but requires pesquisa to be still alive.
    escreve(QStringLiteral("ESTSOL"), pesquisa.cdsPesqGen->FieldByName(QStringLiteral("NOME"))->Value());
    escreve(QStringLiteral("CNESSOL"), pesquisa.cdsPesqGen->FieldByName(QStringLiteral("FAX"))->Value());
    dbedtCnesSol->setFocus(Qt::OtherFocusReason);
}

void TfrmLaudoInt_Hospitalar::spbtnPesqEstExeClick()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 250);
    pesquisa.AdicionaColuna(QStringLiteral("CodCnes"), QStringLiteral("CNES"), QStringLiteral("C"), 60);
    // NFan is renamed to Nome in the query because both the search and the copy below refer to the
    // column by that name.
    const QString chave = pesquisa.Pesquisa(QStringLiteral("UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                            QStringLiteral("Select Cod, NFan as Nome, CodCnes from UPS order by NFan"), false);
    if (chave.isEmpty() || !pesquisa.cdsPesqGen) return;
    escreve(QStringLiteral("ESTEXE"), pesquisa.cdsPesqGen->FieldByName(QStringLiteral("NOME"))->Value());
    escreve(QStringLiteral("CNESEXE"), pesquisa.cdsPesqGen->FieldByName(QStringLiteral("CODCNES"))->Value());
    dbedtCnesExe->setFocus(Qt::OtherFocusReason);
}

void TfrmLaudoInt_Hospitalar::spbtnCriaEstSolClick()
{
    // The window is opened by its name, so this unit needs no include for it. Without a data
    // module 0 is passed for the letter case setting.
    TFuncaoConfig::AbreForm(QStringLiteral("frmInstituicao"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmLaudoInt_Hospitalar::spbtnCriaEstExeClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadUPS"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

void TfrmLaudoInt_Hospitalar::spbtnPesqPacClick()
{
    QString codigo;
    // The search also runs for a user who may only read; it is the writing of its result that is
    // held back.
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty() || SomenteLeitura || !cdsLaudo->Active()) return;
    escreve(QStringLiteral("PACIENTE"), codigo.toLongLong());
    // Called by hand because the code field need not have had the focus, in which case no exit
    // event would load the patient.
    dbedtCodPacExit();
    dbedtPront->setFocus(Qt::OtherFocusReason);
}

// completo separates the full registration (F3) from the simplified one (F6). A user who may only
// read passes no dataset, so the registration has no request to write to.
void TfrmLaudoInt_Hospitalar::AbreCadastroPaciente(bool completo)
{
    // Origin 0: the saved patient is handed to no window.
    TRet_Pac::AbreCadastroPaciente(dbedtCodPac->text().trimmed(), completo, 0, SomenteLeitura ? nullptr : cdsLaudo);
}

// carregaPaciente takes the code from the dataset and not from the edit, so the binding has to
// have stored the typed code by then.
void TfrmLaudoInt_Hospitalar::dbedtCodPacExit() { carregaPaciente(); }

// ---------------------------------------------------------------- ICD codes and procedure

QLineEdit* TfrmLaudoInt_Hospitalar::descricaoCid(QLineEdit* campo) const
{
    if (campo == dbedtCid10Princ) return edtDescrCid10Princ;
    if (campo == dbedtCid10Sec) return edtDescrCid10Sec;
    // Any edit other than the first two counts as the associated cause, so a fourth ICD field
    // would need its own test above.
    return edtDescrCid10CA;
}

void TfrmLaudoInt_Hospitalar::PesquisaCid(QLineEdit* campo)
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descr"), S("Descrição do CID"), QStringLiteral("E"), 300);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("CID"), QStringLiteral("Cod"), QStringLiteral("Descr"),
                                            QStringLiteral("Select c.cod, c.descr from cid10 c order by descr"), false);
    if (chave.isEmpty()) return;
    // The column is asked from the edit's own link, which lets this one handler serve the three
    // ICD fields.
    TFieldDataLink* link = DataBinding::linkOf(campo);
    if (!link) return;
    escreve(link->FieldName(), chave);
    // Loads the description right away; it reads the edit's text, so the binding must have passed
    // the written code on to the edit.
    CidExit(campo);
    // Focus follows the order of the page: main, secondary, associated cause, then the initial
    // diagnosis.
    QWidget* proximo = campo == dbedtCid10Princ ? dbedtCid10Sec : campo == dbedtCid10Sec ? dbedtCid10CA : dbedtDiagInicial;
    proximo->setFocus(Qt::OtherFocusReason);
}

void TfrmLaudoInt_Hospitalar::CidExit(QLineEdit* campo)
{
    QLineEdit* descricao = descricaoCid(campo);
    // Cleared before the search, so an unknown code shows no description. The code itself stays in
    // the field and no message appears.
    descricao->clear();
    const QString codigo = campo->text().trimmed();
    if (codigo.isEmpty()) return;
    const auto r = consulta(QStringLiteral("select DESCR from CID10 where COD = ?"), {codigo});
    if (!r.isEmpty()) descricao->setText(r.first().value(0).toString());
}

void TfrmLaudoInt_Hospitalar::spbtnPesqProcedClick()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), S("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), S("Descrição do Procedimento"), QStringLiteral("E"), 425);
    pesquisa.AdicionaColuna(QStringLiteral("Registro"), QStringLiteral("Reg"), QStringLiteral("C"), 35);
    // Offers active procedures only. The inner join gives one line per register, so a procedure
    // with two registers is listed twice and one without a register is not offered.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("Select p.Codigo, p.Nome, r.Registro from ProcedNovo p "
                       "inner join ProcedRegistro r on r.ProcedNovo = p.Codigo where p.Ativo = 'S' order by p.Nome"),
        false);
    if (chave.isEmpty()) return;
    escreve(QStringLiteral("PROCED"), chave);
    mostraProcedimento(true);
    dbcbClinica->setFocus(Qt::OtherFocusReason);
}

void TfrmLaudoInt_Hospitalar::dbedtProcedExit() { mostraProcedimento(true); }

// Shows the name for the PROCED column. With verifica set it also hands the code to
// VerificaComplexidade, and since mostraRegistro asks for that, the call is made on scrolling too,
// not just after typing.
void TfrmLaudoInt_Hospitalar::mostraProcedimento(bool verifica)
{
    edtNomeProced->clear();
    if (!cdsLaudo->Active()) return;
    const QString codigo = cdsLaudo->FieldByName(QStringLiteral("PROCED"))->AsString().trimmed();
    if (codigo.isEmpty()) return;
    const auto r = consulta(QStringLiteral("select NOME from PROCEDNOVO where CODIGO = ?"), {codigo});
    if (!r.isEmpty()) edtNomeProced->setText(r.first().value(0).toString());
    // Runs whether or not a name was found. A unit code that is not a number is passed as 0.
    if (verifica && dmConexao) TFuncaoLocal::VerificaComplexidade(dmConexao->CodigoUnidade.trimmed().toInt(), codigo);
}

// Opening the page gives an accident type and a link never chosen their "none" values.
void TfrmLaudoInt_Hospitalar::tbsProcedimentoShow()
{
    if (SomenteLeitura || !cdsLaudo->Active() || cdsLaudo->IsEmpty()) return;
    // 3 is the id of "Nenhum" and, below, 5 that of "Não segurado": their positions in the lists
    // given to grupoOpcoes. Testing for null keeps a choice already made, and 0 is such a choice.
    if (cdsLaudo->FieldByName(QStringLiteral("TPACID"))->IsNull()) escreve(QStringLiteral("TPACID"), 3);
    if (cdsLaudo->FieldByName(QStringLiteral("VINCULO"))->IsNull()) escreve(QStringLiteral("VINCULO"), 5);
}

// Ticks the button whose id equals the field's value: a VINCULO of 2 ticks "Autônomo".
void TfrmLaudoInt_Hospitalar::mostraOpcao(QButtonGroup* grupo, const QString& campo)
{
    TField* f = cdsLaudo->Active() ? cdsLaudo->FindField(campo) : nullptr;
    // Stands for a null value, a missing column or a closed dataset; no button has this id, so
    // none stays ticked.
    const int valor = f && !f->IsNull() ? f->AsInteger() : -1;
    for (QAbstractButton* b : grupo->buttons()) {
        // Keeps the button silent while it is set, so that showing a record is not taken for a
        // choice by the user.
        const QSignalBlocker bloqueio(b);
        b->setChecked(grupo->id(b) == valor);
    }
    // The group was created as a child of its box, so the parent is the box to enable or disable
    // as a whole.
    if (QWidget* caixa = qobject_cast<QWidget*>(grupo->parent())) caixa->setEnabled(f && !f->ReadOnly);
}

void TfrmLaudoInt_Hospitalar::opcaoClicada(QButtonGroup* grupo, const QString& campo, int id)
{
    TField* f = cdsLaudo->Active() ? cdsLaudo->FindField(campo) : nullptr;
    if (f && !f->ReadOnly && !SomenteLeitura) escreve(campo, id);
    // Qt has already changed the clicked button, and the group does not untick the others. Going
    // from 0 to 3 leaves both ticked until this redraws them from the field. If the field may not
    // be written, the same call undoes the click.
    mostraOpcao(grupo, campo);
}

// ---------------------------------------------------------------- professionals

namespace {
// Reloads a list while keeping the name that was selected, provided the new list still has it.
void preencheCombo(QComboBox* combo, const QString& sql)
{
    const QString atual = combo->currentText();
    const int indice = combo->currentIndex();
    // Clearing and refilling moves the current index; with the signals blocked, the bound field
    // does not take this for a new choice.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (const auto& l : consulta(sql, {})) combo->addItem(l.value(0).toString());
    // A combo without a selection stays without one. A name no longer in the list makes findText
    // answer -1, which also leaves nothing selected.
    combo->setCurrentIndex(indice < 0 ? -1 : combo->findText(atual));
}
} // namespace

void TfrmLaudoInt_Hospitalar::carregaProfissionais()
{
    // The LAUDO = 1 condition is repeated in the query of dbcbNomeProfChange; the two have to
    // agree, or a name offered here would find no document there.
    preencheCombo(dbcbNomeProf, QStringLiteral("select NOME from FUNCIONARIOS where LAUDO = 1 order by NOME"));
}

void TfrmLaudoInt_Hospitalar::carregaAutorizadores()
{
    preencheCombo(dbcbProfAut, QStringLiteral("select NOME from PROFAUT order by NOME"));
}

void TfrmLaudoInt_Hospitalar::dbcbNomeProfChange()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    // Both are emptied first, so the document of the professional chosen before does not stay
    // beside the new name when the query finds nothing.
    escreve(QStringLiteral("NDOC"), QVariant());
    escreve(QStringLiteral("TPDOC"), QVariant());
    const QString nome = cdsLaudo->FieldByName(QStringLiteral("NOMEPROF"))->AsString();
    const auto r = consulta(QStringLiteral("select first 1 CNS, CPF from FUNCIONARIOS where NOME = ? and LAUDO = 1"), {nome});
    if (r.isEmpty()) return;
    // The CNS takes precedence, and the CPF is used when it is blank. The type written has to
    // match an item of dbcbTpDoc.
    const QString cns = r.first().value(0).toString().trimmed();
    if (!cns.isEmpty()) {
        escreve(QStringLiteral("NDOC"), cns);
        escreve(QStringLiteral("TPDOC"), QStringLiteral("CNS"));
    } else {
        escreve(QStringLiteral("NDOC"), r.first().value(1));
        escreve(QStringLiteral("TPDOC"), QStringLiteral("CPF"));
    }
}

void TfrmLaudoInt_Hospitalar::dbcbProfAutChange()
{
    if (SomenteLeitura || !cdsLaudo->Active()) return;
    // Emptied before the search for the same reason as in dbcbNomeProfChange: an authoriser who is
    // not found must not inherit the data of the last one.
    for (const char* c : {"CODORGAOEM", "NDOCAUT", "TPDOCAUT"}) escreve(QLatin1String(c), QVariant());
    const QString nome = cdsLaudo->FieldByName(QStringLiteral("PROFAUT"))->AsString();
    const auto r = consulta(QStringLiteral("select first 1 ORGAOEMISSOR, NRDOCUMENTO, TPDOCUMENTO from PROFAUT where NOME = ?"), {nome});
    if (r.isEmpty()) return;
    escreve(QStringLiteral("CODORGAOEM"), r.first().value(0));
    escreve(QStringLiteral("NDOCAUT"), r.first().value(1));
    escreve(QStringLiteral("TPDOCAUT"), r.first().value(2));
}

void TfrmLaudoInt_Hospitalar::spbtnCadProfAutClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadProfAutorizador"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

// ---------------------------------------------------------------- document checks

void TfrmLaudoInt_Hospitalar::dbedtNDocExit()
{
    const QString numero = dbedtNDoc->text().trimmed();
    // The length decides the check, not the chosen document type: 15 characters are tested as a
    // CNS and 11 as a CPF, while 12, for example, is refused outright. An empty field is accepted.
    // The handler only warns: it neither clears the number nor holds the focus.
    if (numero.size() == 15) {
        TFuncaoLocal::ValidaCNS(numero, QString(), false, true);
    } else if (numero.size() == 11) {
        if (!TCheckCPF::IsValid(numero)) TFuncaoGeral::Mensagem(S("Número de CPF inválido"));
    } else if (!numero.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Número do CPF / CNS inválido"));
    }
}

void TfrmLaudoInt_Hospitalar::CnpjExit(QLineEdit* campo)
{
    // The edit shows the number with its punctuation, so the value to check is asked from
    // DataBinding and not read with text(). A wrong number brings a message; the user can still
    // move on.
    if (!TCheckCGC::IsValid(DataBinding::maskedValue(campo))) TFuncaoGeral::Mensagem(S("CNPJ inválido"));
}

// ---------------------------------------------------------------- save, cancel, delete

bool TfrmLaudoInt_Hospitalar::SalvaPendencias(bool Pergunta)
{
    // A true answer means the caller may go on: nothing was pending, the user gave up the changes,
    // or they were saved. False means a check or the database stopped the save and the record is
    // still there to correct.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsLaudo, QStringLiteral("PACIENTE"), metaObject()->className(), SomenteLeitura))
        return true;
    // The save and print buttons pass false, since pressing them already says that the record is
    // to be saved.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering no discards the changes and still returns true, so closing or searching
        // continues.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // Both establishments are required. The test comes before Post, so the record stays open for
    // typing after the message.
    if (cdsLaudo->FieldByName(QStringLiteral("ESTSOL"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Estabelecimento solicitante não preenchido"));
        return false;
    }
    if (cdsLaudo->FieldByName(QStringLiteral("ESTEXE"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Estabelecimento executante não preenchido"));
        return false;
    }
    if (TFuncaoGeral::EmEdicao(cdsLaudo)) cdsLaudo->Post();
    // Noted after Post and before applying, because AplicaComChaveLivre may replace the code.
    m_codigoProposto = cdsLaudo->FieldByName(Cod)->AsString();
    // OnReconcileError sets m_conflitoChave during ApplyUpdates, and the last function supplies
    // the next code to try. If 120 was proposed but taken meanwhile, the request can end up saved
    // as 121.
    const bool gravou = AplicaComChaveLivre(
        cdsLaudo, Cod, m_conflitoChave, [this] { return cdsLaudo->ApplyUpdates(0); },
        [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("LaudoIntHosp"), QStringLiteral("Cod"))); });
    // Stays empty after a failed save. btnImprimirClick compares it with the proposed code to
    // recognise a request that changed its number.
    m_codigoGravado = gravou ? cdsLaudo->FieldByName(Cod)->AsString() : QString();
    return gravou;
}

void TfrmLaudoInt_Hospitalar::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
        // The form moves on to a new request only after a successful answer; otherwise what was
        // typed stays on screen.
        if (gravou && !SomenteLeitura) NovoLaudo();
    } catch (const EAbort&) {
    }
}

void TfrmLaudoInt_Hospitalar::btnCancelarClick()
{
    {
        // The block limits janela to the cancelling, so it is gone before the new record is
        // started.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
    }
    NovoLaudo();
}

void TfrmLaudoInt_Hospitalar::btnExcluirClick()
{
    if (SomenteLeitura || !cdsLaudo->Active() || cdsLaudo->IsEmpty()) return;
    // A request still being inserted is not in the table yet, so there is nothing to delete;
    // Cancelar is the way to drop it.
    if (cdsLaudo->State() == TDataSetState::dsInsert) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // An edit in progress is dropped first, so that the deletion works on the stored record.
    if (TFuncaoGeral::EmEdicao(cdsLaudo)) cdsLaudo->Cancel();
    cdsLaudo->Delete();
    // Delete() removes the record from the local data only. ApplyUpdates answers the number of
    // errors, and if there is one CancelUpdates brings the record back.
    if (cdsLaudo->ApplyUpdates(0) != 0) {
        cdsLaudo->CancelUpdates();
        return;
    }
    // Cancelar's handler already ends on a new request, which is where the form should stand after
    // a deletion.
    btnCancelarClick();
}

// ---------------------------------------------------------------- prints

void TfrmLaudoInt_Hospitalar::popComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, popComprov, btnComprov);
}

// Hands the report the code alone. Unlike btnImprimirClick it does not save beforehand.
void TfrmLaudoInt_Hospitalar::btnComprovClick()
{
    if (!cdsLaudo->Active() || cdsLaudo->IsEmpty()) return;
    const QString codigo = cdsLaudo->FieldByName(Cod)->AsString();
    if (codigo.isEmpty()) return;
    ReportGenerator()->Imprimir(objectName(), btnComprov->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("COD")}, {codigo.toLongLong()});
}

// Saves the request, makes sure the record on screen is still the same one, reads it back by code
// and previews it. A new request is started only after the preview; the earlier exits leave the
// current one in place.
void TfrmLaudoInt_Hospitalar::btnImprimirClick()
{
    try {
        const QString codigo = cdsLaudo->Active() ? cdsLaudo->FieldByName(Cod)->AsString() : QString();
        // Cleared because SalvaPendencias returns early when nothing is pending, and codes left
        // from an earlier save would then be compared below.
        m_codigoProposto.clear();
        m_codigoGravado.clear();
        bool gravou = false;
        // A save broken off by EAbort is turned into a plain failure, so that the user still gets
        // the message below.
        try {
            gravou = SalvaPendencias(false);
        } catch (const EAbort&) {
            gravou = false;
        }
        if (!gravou) {
            TFuncaoGeral::Mensagem(S("Não é possível imprimir, pois houve um erro na gravação. Contate o suporte."));
            return;
        }
        const QString atual = cdsLaudo->Active() && !cdsLaudo->IsEmpty() ? cdsLaudo->FieldByName(Cod)->AsString() : QString();
        // A new request saved under the next free code is still the one printed.
        const bool movido = !m_codigoGravado.isEmpty() && m_codigoProposto == codigo && m_codigoGravado == atual;
        if (codigo.isEmpty() || atual.isEmpty() || (atual != codigo && !movido)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        // The patient is an inner join, so a request without a registered patient returns no row.
        // Joining text with null gives null in SQL; the coalesce therefore keeps the patient's
        // name when the RG is missing.
        const QString sql = QStringLiteral(
            "select l.COD, l.DATA, l.ESTSOL, l.CNESSOL, l.ESTEXE, l.CNESEXE, l.PACIENTE, l.PRONT, l.RESP, l.SINTCLINICOS, "
            "l.JUSTIF, l.RESEXAMES, l.DIAGINICIAL, l.CID10PRINC, l.CID10SEC, l.CID10CA, l.PROCED, l.CLINICA, l.CARATER, "
            "l.TPDOC, l.NDOC, l.NOMEPROF, l.DTSOLICIT, l.TPACID, l.CNPJSEG, l.NBILHETE, l.SERIE, l.CNPJEMP, l.CNAEEMP, "
            "l.CBOR, l.VINCULO, l.PROFAUT, l.CODORGAOEM, l.TPDOCAUT, l.NDOCAUT, l.DTAUT, "
            "p.NOME_PACIENTES || ' - RG: ' || coalesce(nullif(trim(p.RGID_PACIENTES), ''), ' ') as NOME_PACIENTES, "
            "p.NSUS, p.NASC_PACIENTES, p.SEXO_PACIENTES, p.FONE_PACIENTES, p.UF, p.CEPE_PACIENTES, p.NMAE_PACIENTES, "
            "p.NUME_PACIENTES, p.COMP_PACIENTES, p.CODI_CIDADES, r.NOME_RUAS, b.NOME_BAIRROS, c.NOME_CIDADES, "
            "pr.NOME as NOMEPROCED "
            "from LAUDOINTHOSP l inner join PACIENTES p on p.CODI_PACIENTES = l.PACIENTE "
            "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
            "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
            "left join CIDADES c on cast(c.CODI_CIDADES as varchar(11)) = p.CODI_CIDADES "
            "left join PROCEDNOVO pr on pr.CODIGO = l.PROCED "
            "where l.COD = ?");
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        // A dataset of its own, living on the stack, so that the preview does not move or filter
        // cdsLaudo.
        TClientDataSet dados(nullptr, QStringLiteral("cdsImpressao"));
        dados.SetConnection(Conexao());
        dados.CommandText = sql;
        dados.SetParams({atual.toLongLong()});
        dados.Open();
        if (dados.IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nenhum laudo a imprimir"));
            return;
        }
        // All three texts are needed for printing, and the first blank one stops it. The request
        // has been saved by then and stays on screen.
        for (const char* campo : {"SINTCLINICOS", "JUSTIF", "RESEXAMES"})
            if (dados.FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty()) {
                TFuncaoGeral::Mensagem(S("Sintomas Clínicos ou Justificativa ou Resultado não cadastrado"));
                return;
            }
        {
            // The report exists for this block only and is destroyed before NovoLaudo runs, so the
            // preview has to be finished when the call returns.
            TfrmRel_LaudoHospitalar rel;
            TFuncaoConfig::VisualizaRelatorio(rel.qrpPrincipal, &dados);
        }
        NovoLaudo();
    } catch (const EAbort&) {
    } catch (const DbError& e) {
        // TrataErro may itself end in EAbort, which must not leave the slot, hence the inner try.
        // This handler stands before the general one because handlers are tried in order.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), e.message());
        } catch (const EAbort&) {
        }
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// ---------------------------------------------------------------- navigation

void TfrmLaudoInt_Hospitalar::btnFirstClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsLaudo, QStringLiteral("F")); }
// The last argument picks the move: F first, P prior, N next, L last. The prior and next buttons
// are handed over in each case, and AfterScroll then refreshes the read-only texts.
void TfrmLaudoInt_Hospitalar::btnPriorClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsLaudo, QStringLiteral("P")); }
void TfrmLaudoInt_Hospitalar::btnNextClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsLaudo, QStringLiteral("N")); }
void TfrmLaudoInt_Hospitalar::btnLastClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsLaudo, QStringLiteral("L")); }
// Nothing is asked here, since FormClose deals with pending changes.
void TfrmLaudoInt_Hospitalar::btnFecharClick() { fechaJanela(); }
