/*
 * Edits the system configuration: the CONFIG row, the e-mail account in the same table, the
 * receipt printer in config.ini, and maintenance lists of generators, scripts and open windows.
 * The constructor builds the pages with montaTela and then binds them with conecta; FormShow opens
 * the data, fills the controls that have no binding and applies the permissions. Edits gather in
 * cdsConfig until btnGravarClick checks and applies them, while the e-mail page saves by itself
 * through cdsConfigEmail. SomenteLeitura and the user code in m_usuario decide what may be
 * changed, and the maintenance page loads when it is first opened.
 */
#include "UConfigSistema.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LocalSettings.h"
#include "OdbcCheck.h"
#include "SecretBox.h"
#include "SmtpClient.h"
#include "UDateEdit.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConfigSistema);

using namespace DataBinding;

namespace {

const QString crlf = QStringLiteral("\r\n");

// The position in this list is what FichaDaPosicao and PosicaoDaFicha translate to and from the
// stored FICHA code, so a new model goes at the end; one put in the middle would give saved codes
// another meaning. The 11 entries make 0 to 10 the valid positions.
const QStringList kModelosFicha = {
    QStringLiteral("Padrão Histórico de Consultas"), QStringLiteral("SIA/SUS Prefeitura - Evolução Enfermagem"),
    QStringLiteral("Padrão SIA/SUS"), QStringLiteral("SIA/SUS com Histórico de Consultas/Medicam."),
    QStringLiteral("SIA/SUS com Histórico modelo 2"), QStringLiteral("Padrão Histórico de Medicamentos"),
    QStringLiteral("Modelo Prontuário"), QStringLiteral("SIA/SUS com Prontuário"),
    QStringLiteral("SIA/SUS - Tipo de Atendimento"), QStringLiteral("SIA/SUS com Histórico modelo 3"),
    QStringLiteral("SIA/SUS Modelo 4")};
// config.ini holds the text of the port, not its position: the order here is free, but a renamed
// entry no longer matches a saved value and leaves the combo without a selection.
const QStringList kPortas = {QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                             QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("USB"),
                             QStringLiteral("Comprovante_ECF")};

// A plain name, checked without a message (generators whose names are
// quoted identifiers are left out of the maintenance list).
bool nomeSimples(const QString& nome)
{
    // Letters, digits, underscore and dollar after a first letter: GEN_PACIENTE_ID passes, while
    // an empty name, a name with a space or one that begins with a digit fails. The pattern is
    // static so that it is compiled once, not for every name tested in VerificaGenerators.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(nome).hasMatch();
}

// Works for widget classes whose constructor can take just the parent. A null parent is used for
// the tab pages, which belong to nobody until addTab hands them to the tab widget.
template <class W>
W* cria(QWidget* pai, const char* nome)
{
    auto* w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}


// Paints the background that CorLinhaGenerator gives for the row. The row of the index is passed
// on unchanged as a dataset row, so nothing that reorders rows may stand between the grid and
// cdsGenerator. The form is both the parent and m_form, so the pointer lasts as long as the
// delegate.
class TCorGeneratorDelegate : public QStyledItemDelegate {
public:
    TCorGeneratorDelegate(TfrmConfigSistema* form) : QStyledItemDelegate(form), m_form(form) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& index) const override
    {
        const QColor cor = m_form->CorLinhaGenerator(index.row(), opcao.state & QStyle::State_Selected);
        // An invalid colour means no fill. The fill comes before the base paint, which draws the
        // text over it; the other way round the text would be covered.
        if (cor.isValid()) p->fillRect(opcao.rect, cor);
        QStyledItemDelegate::paint(p, opcao, index);
    }

private:
    TfrmConfigSistema* m_form;
};

} // namespace

// ---------------------------------------------------------------- helpers

QString TfrmConfigSistema::FichaDaPosicao(int posicao)
{
    // Codes 1 and 2 are stored crossed: the second model of the list, position 1, is saved as "2"
    // and the third, position 2, as "1". Other positions are saved as they are, 0 as "0" and 7 as
    // "7". PosicaoDaFicha undoes this, so the two must change together.
    if (posicao == 1) return QStringLiteral("2");
    if (posicao == 2) return QStringLiteral("1");
    return QString::number(posicao);
}

// Turns a stored code back into a list position: "2" gives 1, " 5 " gives 5. An empty value, a
// text that is no number or a number outside the list gives -1, which a combo shows as no
// selection; btnGravarClick then saves position 0 in its place.
int TfrmConfigSistema::PosicaoDaFicha(const QString& valor)
{
    const QString v = valor.trimmed();
    if (v == QLatin1String("1")) return 2;
    if (v == QLatin1String("2")) return 1;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n >= 0 && n < kModelosFicha.size() ? n : -1;
}

// Derives the table from the generator's name by cutting out the first GEN_ and then the first
// _ID, wherever they stand: GEN_PACIENTE_ID gives PACIENTE. A name with neither comes back trimmed
// but otherwise whole, and VerificaGenerators then looks for a table of that name. The search is
// case-sensitive.
QString TfrmConfigSistema::TabelaDoGenerator(const QString& generator)
{
    QString t = generator.trimmed();
    int i = t.indexOf(QLatin1String("GEN_"));
    if (i >= 0) t.remove(i, 4);
    i = t.indexOf(QLatin1String("_ID"));
    if (i >= 0) t.remove(i, 3);
    return t;
}

// Reading and writing both take the path from here, so leConfigIni finds what gravaConfigIni
// saved.
QString TfrmConfigSistema::ArquivoConfigIni()
{
    return QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("config.ini"));
}

// ---------------------------------------------------------------- layout

TfrmConfigSistema::TfrmConfigSistema(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConfigSistema"));
    setWindowTitle(QStringLiteral("Configuração"));
    cdsConfig = new TClientDataSet(this, QStringLiteral("cdsConfig"));
    cdsConfigEmail = new TClientDataSet(this, QStringLiteral("cdsConfigEmail"));
    cdsGenerator = new TClientDataSet(this, QStringLiteral("cdsGenerator"));
    cdsScripts = new TClientDataSet(this, QStringLiteral("cdsScripts"));
    cdsAbertos = new TClientDataSet(this, QStringLiteral("cdsAbertos"));
    // The maintenance datasets are driven by this window, not by the base form.
    cdsGenerator->Tag = 1;
    cdsAbertos->Tag = 1;
    cdsScripts->Tag = 1;
    cdsConfigEmail->Tag = 1;
    // This order matters: conecta binds the widgets and connects their signals, so montaTela must
    // have created them, and both need the datasets made above.
    montaTela();
    conecta();
}

TfrmConfigSistema::~TfrmConfigSistema() = default;

void TfrmConfigSistema::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    pgcConfig = cria<QTabWidget>(this, "pgcConfig");
    raiz->addWidget(pgcConfig);

    // --- Gerais / Classificação / Brasão
    tbshtGeral = cria<QWidget>(nullptr, "tbshtGeral");
    auto* geral = new QGridLayout(tbshtGeral);
    auto* grpClass = new QGroupBox(QStringLiteral("Mascara da Classificação"), tbshtGeral);
    auto* gc = new QGridLayout(grpClass);
    DBEdit1 = cria<QLineEdit>(grpClass, "DBEdit1");
    DBEdit1a = cria<QLineEdit>(grpClass, "DBEdit1a");
    DBEdit1b = cria<QLineEdit>(grpClass, "DBEdit1b");
    dbchkClassMed = new QCheckBox(QStringLiteral("Obrigatório"), grpClass);
    dbchkClassMed->setObjectName(QStringLiteral("dbchkClassMed"));
    dbchkClassMat = new QCheckBox(QStringLiteral("Obrigatório"), grpClass);
    dbchkClassMat->setObjectName(QStringLiteral("dbchkClassMat"));
    dbchkClassLocal = new QCheckBox(QStringLiteral("Obrigatório"), grpClass);
    dbchkClassLocal->setObjectName(QStringLiteral("dbchkClassLocal"));
    gc->addWidget(new QLabel(QStringLiteral("Preenchimento"), grpClass), 0, 2);
    gc->addWidget(rotulo(QStringLiteral("Medicam.:"), DBEdit1, grpClass), 1, 0);
    gc->addWidget(DBEdit1, 1, 1);
    gc->addWidget(dbchkClassMed, 1, 2);
    gc->addWidget(rotulo(QStringLiteral("Material:"), DBEdit1a, grpClass), 2, 0);
    gc->addWidget(DBEdit1a, 2, 1);
    gc->addWidget(dbchkClassMat, 2, 2);
    gc->addWidget(rotulo(QStringLiteral("Loc.Fisico:"), DBEdit1b, grpClass), 3, 0);
    gc->addWidget(DBEdit1b, 3, 1);
    gc->addWidget(dbchkClassLocal, 3, 2);
    geral->addWidget(grpClass, 0, 0);

    auto* grpTrib = new QGroupBox(tbshtGeral);
    auto* gt = new QGridLayout(grpTrib);
    dbchkTributoIntegra = new QCheckBox(QStringLiteral("Integrar com Tributos 4 "), grpTrib);
    dbchkTributoIntegra->setObjectName(QStringLiteral("dbchkTributoIntegra"));
    cbxConexao = cria<QComboBox>(grpTrib, "cbxConexao");
    auto* grpModo = new QGroupBox(QStringLiteral("Modo de conexão"), grpTrib);
    rbLeitura = new QRadioButton(QStringLiteral("Leitura"), grpModo);
    rbLeitura->setObjectName(QStringLiteral("rbLeitura"));
    rbLeituraEscrita = new QRadioButton(QStringLiteral("Leitura e escrita"), grpModo);
    rbLeituraEscrita->setObjectName(QStringLiteral("rbLeituraEscrita"));
    auto* lm = new QHBoxLayout(grpModo);
    lm->addWidget(rbLeitura);
    lm->addWidget(rbLeituraEscrita);
    dbedtRecAlvara = cria<QLineEdit>(grpTrib, "dbedtRecAlvara");
    dbedtSubAlvara = cria<QLineEdit>(grpTrib, "dbedtSubAlvara");
    dbedtRecVisitas = cria<QLineEdit>(grpTrib, "dbedtRecVisitas");
    dbedtSubVisitas = cria<QLineEdit>(grpTrib, "dbedtSubVisitas");
    gt->addWidget(dbchkTributoIntegra, 0, 0, 1, 2);
    gt->addWidget(rotulo(QStringLiteral("Data Source:"), cbxConexao, grpTrib), 1, 0);
    gt->addWidget(cbxConexao, 1, 1);
    gt->addWidget(grpModo, 2, 0, 1, 2);
    gt->addWidget(rotulo(QStringLiteral("Rec Alvará:"), dbedtRecAlvara, grpTrib), 3, 0);
    gt->addWidget(dbedtRecAlvara, 3, 1);
    gt->addWidget(rotulo(QStringLiteral("Sub-receita Alvará:"), dbedtSubAlvara, grpTrib), 4, 0);
    gt->addWidget(dbedtSubAlvara, 4, 1);
    gt->addWidget(rotulo(QStringLiteral("Rec Visitas:"), dbedtRecVisitas, grpTrib), 5, 0);
    gt->addWidget(dbedtRecVisitas, 5, 1);
    gt->addWidget(rotulo(QStringLiteral("Sub-receita Visitas:"), dbedtSubVisitas, grpTrib), 6, 0);
    gt->addWidget(dbedtSubVisitas, 6, 1);
    geral->addWidget(grpTrib, 0, 1);

    auto* grpFaixa = new QGroupBox(QStringLiteral("Faixas de numeração de pacientes e familias:"), tbshtGeral);
    auto* gf = new QHBoxLayout(grpFaixa);
    dbedtFaixaIni = cria<QLineEdit>(grpFaixa, "dbedtFaixaIni");
    dbedtFaixaFin = cria<QLineEdit>(grpFaixa, "dbedtFaixaFin");
    gf->addWidget(rotulo(QStringLiteral("Inicial:"), dbedtFaixaIni, grpFaixa));
    gf->addWidget(dbedtFaixaIni);
    gf->addWidget(rotulo(QStringLiteral("Final:"), dbedtFaixaFin, grpFaixa));
    gf->addWidget(dbedtFaixaFin);
    geral->addWidget(grpFaixa, 1, 0);

    grpEsus = new QGroupBox(tbshtGeral);
    grpEsus->setObjectName(QStringLiteral("grpEsus"));
    grpEsus->setToolTip(QStringLiteral("Apenas usuário Master pode alterar."));
    auto* ge = new QHBoxLayout(grpEsus);
    dbchkIntegracaoEsus = new QCheckBox(QStringLiteral("Integrar com e-SUS"), grpEsus);
    dbchkIntegracaoEsus->setObjectName(QStringLiteral("dbchkIntegracaoEsus"));
    cbxVersaoEsus = cria<QComboBox>(grpEsus, "cbxVersaoEsus");
    // btnGravarClick compares these texts, so the spelling of a version here must agree with the
    // one tested there.
    cbxVersaoEsus->addItem(QStringLiteral("3.0"), QStringLiteral("3.0"));
    cbxVersaoEsus->addItem(QStringLiteral("3.2"), QStringLiteral("3.2"));
    ge->addWidget(dbchkIntegracaoEsus);
    ge->addWidget(rotulo(QStringLiteral("Versão da API e-SUS para exportação"), cbxVersaoEsus, grpEsus));
    ge->addWidget(cbxVersaoEsus);
    geral->addWidget(grpEsus, 1, 1);

    auto* grpBrasao = new QGroupBox(tbshtGeral);
    auto* gb = new QHBoxLayout(grpBrasao);
    imgBrasao = cria<QLabel>(grpBrasao, "imgBrasao");
    imgBrasao->setFixedSize(96, 96);
    imgBrasao->setScaledContents(true);
    btnBrasaoInclui = new QPushButton(QStringLiteral("Buscar"), grpBrasao);
    btnBrasaoInclui->setObjectName(QStringLiteral("btnBrasaoInclui"));
    btnBrasaoExclui = new QPushButton(QStringLiteral("Excluir"), grpBrasao);
    btnBrasaoExclui->setObjectName(QStringLiteral("btnBrasaoExclui"));
    gb->addWidget(rotulo(QStringLiteral("Figura:"), imgBrasao, grpBrasao));
    gb->addWidget(imgBrasao);
    gb->addWidget(btnBrasaoInclui);
    gb->addWidget(btnBrasaoExclui);
    geral->addWidget(grpBrasao, 2, 0);

    auto* grpTextos = new QWidget(tbshtGeral);
    auto* gx = new QFormLayout(grpTextos);
    dbedtDizer = cria<QLineEdit>(grpTextos, "dbedtDizer");
    dbedtDescFaa = cria<QLineEdit>(grpTextos, "dbedtDescFaa");
    gx->addRow(rotulo(QStringLiteral("Dizer.:"), dbedtDizer, grpTextos), dbedtDizer);
    gx->addRow(rotulo(QStringLiteral("Descr.FAA.:"), dbedtDescFaa, grpTextos), dbedtDescFaa);
    geral->addWidget(grpTextos, 2, 1);
    pgcConfig->addTab(tbshtGeral, QStringLiteral("Gerais / Classificação / Brasão "));

    // --- prints, dates, hours, receipt printer
    tbshtOutros = cria<QWidget>(nullptr, "tbshtOutros");
    auto* outros = new QGridLayout(tbshtOutros);
    auto* grpDec = new QGroupBox(QStringLiteral(" Casas Decimais para "), tbshtOutros);
    auto* gd = new QHBoxLayout(grpDec);
    dbedtDecimais = cria<QLineEdit>(grpDec, "dbedtDecimais");
    gd->addWidget(rotulo(QStringLiteral("Valor unitário na entrada de medicamentos"), dbedtDecimais, grpDec));
    gd->addWidget(dbedtDecimais);
    outros->addWidget(grpDec, 0, 0);
    cbxModelo = cria<QComboBox>(tbshtOutros, "cbxModelo");
    cbxModelo->addItems(kModelosFicha);
    outros->addWidget(rotulo(QStringLiteral("Modelos de Impressão da Ficha de Atendimento:"), cbxModelo, tbshtOutros), 1, 0);
    outros->addWidget(cbxModelo, 2, 0);
    cbxModeloAIH = cria<QComboBox>(tbshtOutros, "cbxModeloAIH");
    // RELATORIOAIH stores the position in this list, "0" or "1", so the order of the two entries
    // is part of the saved data.
    cbxModeloAIH->addItems({QStringLiteral("Modelo padrão"), QStringLiteral("Modelo simplificado")});
    outros->addWidget(rotulo(QStringLiteral("Modelos de Impressão da Autorização de AIH"), cbxModeloAIH, tbshtOutros), 3, 0);
    outros->addWidget(cbxModeloAIH, 4, 0);
    auto* grpSubst = new QGroupBox(QStringLiteral("Substituição de Pacientes"), tbshtOutros);
    auto* gs = new QHBoxLayout(grpSubst);
    rbSubstPadrao = new QRadioButton(QStringLiteral("Modelo Padrão"), grpSubst);
    rbSubstPadrao->setObjectName(QStringLiteral("rbSubstPadrao"));
    rbSubstCompleto = new QRadioButton(QStringLiteral("Modelo Completo"), grpSubst);
    rbSubstCompleto->setObjectName(QStringLiteral("rbSubstCompleto"));
    gs->addWidget(rbSubstPadrao);
    gs->addWidget(rbSubstCompleto);
    outros->addWidget(grpSubst, 5, 0);

    auto* grpDatas = new QWidget(tbshtOutros);
    auto* gdt = new QFormLayout(grpDatas);
    // The date edits must be TDBDateEdit objects: conecta casts dbedtUltBackup and dbedtProcNovo
    // to that class with static_cast, which checks nothing at run time, so another kind of widget
    // in either member would be undefined behaviour there.
    auto* ultBackup = new TDBDateEdit(grpDatas);
    ultBackup->setObjectName(QStringLiteral("dbedtUltBackup"));
    dbedtUltBackup = ultBackup;
    auto* procNovo = new TDBDateEdit(grpDatas);
    procNovo->setObjectName(QStringLiteral("dbedtProcNovo"));
    procNovo->setMaxLength(10);
    dbedtProcNovo = procNovo;
    gdt->addRow(rotulo(QStringLiteral("Data Último Backup Automático.:"), dbedtUltBackup, grpDatas), dbedtUltBackup);
    auto* grpProc = new QGroupBox(QStringLiteral(" Data de procedimentos novos "), grpDatas);
    auto* gp = new QHBoxLayout(grpProc);
    gp->addWidget(rotulo(QStringLiteral("Procedimentos com 10 dígitos.:"), dbedtProcNovo, grpProc));
    gp->addWidget(dbedtProcNovo);
    gdt->addRow(grpProc);
    outros->addWidget(grpDatas, 0, 1, 2, 1);

    auto* grpBloq = new QGroupBox(QStringLiteral("Bloqueio"), tbshtOutros);
    auto* gh = new QGridLayout(grpBloq);
    auto hora = [&](const char* nome) {
        auto* e = cria<QLineEdit>(grpBloq, nome);
        // The mask asks for digits around a fixed colon, so a filled field has five characters
        // with leading zeros. The comparison of start and end hours as text in dbedtFinalExpExit
        // and dbedtFinalIntExit rests on this shape.
        e->setInputMask(QStringLiteral("99:99;_"));
        return e;
    };
    dbedtInicialExp = hora("dbedtInicialExp");
    dbedtFinalExp = hora("dbedtFinalExp");
    dbedtInicialInt = hora("dbedtInicialInt");
    dbedtFinalInt = hora("dbedtFinalInt");
    gh->addWidget(new QLabel(QStringLiteral("Expediente"), grpBloq), 0, 0);
    gh->addWidget(rotulo(QStringLiteral("Hr Inicial"), dbedtInicialExp, grpBloq), 0, 1);
    gh->addWidget(dbedtInicialExp, 0, 2);
    gh->addWidget(rotulo(QStringLiteral("Hr Final"), dbedtFinalExp, grpBloq), 0, 3);
    gh->addWidget(dbedtFinalExp, 0, 4);
    gh->addWidget(new QLabel(QStringLiteral("Intervalo"), grpBloq), 1, 0);
    gh->addWidget(rotulo(QStringLiteral("Hr Inicial"), dbedtInicialInt, grpBloq), 1, 1);
    gh->addWidget(dbedtInicialInt, 1, 2);
    gh->addWidget(rotulo(QStringLiteral("Hr Final"), dbedtFinalInt, grpBloq), 1, 3);
    gh->addWidget(dbedtFinalInt, 1, 4);
    outros->addWidget(grpBloq, 2, 1, 2, 1);
    spnTempoConsulta = cria<QSpinBox>(tbshtOutros, "spnTempoConsulta");
    spnTempoConsulta->setRange(0, 999);
    outros->addWidget(rotulo(QStringLiteral("Tempo médio de consulta (minutos)"), spnTempoConsulta, tbshtOutros), 4, 1);
    outros->addWidget(spnTempoConsulta, 5, 1);

    auto* grpImp = new QGroupBox(QStringLiteral(" Distribuição de Medicamentos "), tbshtOutros);
    auto* gi = new QFormLayout(grpImp);
    cbxImpressora = cria<QComboBox>(grpImp, "cbxImpressora");
    // config.ini keeps the position of the printer, 0 to 2, and leConfigIni accepts just these
    // three digits; a fourth printer needs a change there too.
    cbxImpressora->addItems({QStringLiteral("Impressora padrão"), QStringLiteral("Genérica somente texto"), QStringLiteral("Bematech")});
    cbxPorta = cria<QComboBox>(grpImp, "cbxPorta");
    cbxPorta->addItems(kPortas);
    chkDuasVias = new QCheckBox(QStringLiteral("Imprimir duas vias"), grpImp);
    chkDuasVias->setObjectName(QStringLiteral("chkDuasVias"));
    gi->addRow(rotulo(QStringLiteral("Impressora"), cbxImpressora, grpImp), cbxImpressora);
    gi->addRow(rotulo(QStringLiteral("Porta:"), cbxPorta, grpImp), cbxPorta);
    gi->addRow(chkDuasVias);
    outros->addWidget(grpImp, 6, 0, 1, 2);
    pgcConfig->addTab(tbshtOutros, QStringLiteral("Impressão / Horários"));

    // --- Atualização
    tbshtAtualizacao = cria<QWidget>(nullptr, "tbshtAtualizacao");
    auto* atl = new QFormLayout(tbshtAtualizacao);
    dbchkAtualizaAtivo = new QCheckBox(QStringLiteral("Ativo"), tbshtAtualizacao);
    dbchkAtualizaAtivo->setObjectName(QStringLiteral("dbchkAtualizaAtivo"));
    rbAtualizaBanco = new QRadioButton(QStringLiteral("Atualização pelo Banco de Dados (busca executável do sistema no banco de dados)"),
                                       tbshtAtualizacao);
    rbAtualizaBanco->setObjectName(QStringLiteral("rbAtualizaBanco"));
    rbAtualizaPasta = new QRadioButton(QStringLiteral("Atualização por Pasta Compartilhada na rede"), tbshtAtualizacao);
    rbAtualizaPasta->setObjectName(QStringLiteral("rbAtualizaPasta"));
    dbedtAtualizador = cria<QLineEdit>(tbshtAtualizacao, "dbedtAtualizador");
    dbedtCompUsu = cria<QLineEdit>(tbshtAtualizacao, "dbedtCompUsu");
    edtCompSenha = cria<QLineEdit>(tbshtAtualizacao, "edtCompSenha");
    // Neither password edit is bound to its column, because what is written there is the form made
    // by SecretBox::Protege. FormShow puts the revealed text in the edit; btnGravarClick protects
    // this one again, and gravaEmail does so for edtEmailSenha.
    edtCompSenha->setEchoMode(QLineEdit::Password);
    atl->addRow(dbchkAtualizaAtivo);
    atl->addRow(rbAtualizaBanco);
    atl->addRow(rbAtualizaPasta);
    atl->addRow(rotulo(QStringLiteral("Caminho da pasta de atualização"), dbedtAtualizador, tbshtAtualizacao), dbedtAtualizador);
    atl->addRow(rotulo(QStringLiteral("Usuário"), dbedtCompUsu, tbshtAtualizacao), dbedtCompUsu);
    atl->addRow(rotulo(QStringLiteral("Senha:"), edtCompSenha, tbshtAtualizacao), edtCompSenha);
    pgcConfig->addTab(tbshtAtualizacao, QStringLiteral("Atualização"));

    // --- Servidor Email
    tbshtEmail = cria<QWidget>(nullptr, "tbshtEmail");
    auto* em = new QVBoxLayout(tbshtEmail);
    auto* grpEmail = new QGroupBox(QStringLiteral("Dados Servidor Email SMTP"), tbshtEmail);
    auto* gm = new QFormLayout(grpEmail);
    auto campo = [&](const char* nome, const QString& dica) {
        auto* e = cria<QLineEdit>(grpEmail, nome);
        e->setToolTip(dica);
        return e;
    };
    edtEmailConta = campo("edtEmailConta", QStringLiteral("Ex.: saude@municipio.gov.br"));
    edtEmailNome = campo("edtEmailNome", QStringLiteral("Ex.: Secretaria Municipal de Saúde"));
    edtEmailUsuario = campo("edtEmailUsuario", QStringLiteral("Ex.: saude@municipio.gov.br"));
    edtEmailSenha = campo("edtEmailSenha", QStringLiteral("Senha da conta de e-mail"));
    edtEmailSenha->setEchoMode(QLineEdit::Password);
    edtEmailHost = campo("edtEmailHost", QStringLiteral("Ex.: smtp.municipio.gov.br"));
    edtEmailPorta = campo("edtEmailPorta", QStringLiteral("Ex.: 465 ou 587"));
    gm->addRow(rotulo(QStringLiteral("Conta.:"), edtEmailConta, grpEmail), edtEmailConta);
    gm->addRow(rotulo(QStringLiteral("Nome.:"), edtEmailNome, grpEmail), edtEmailNome);
    gm->addRow(rotulo(QStringLiteral("Usuário.:"), edtEmailUsuario, grpEmail), edtEmailUsuario);
    gm->addRow(rotulo(QStringLiteral("Senha.:"), edtEmailSenha, grpEmail), edtEmailSenha);
    gm->addRow(rotulo(QStringLiteral("Host.:"), edtEmailHost, grpEmail), edtEmailHost);
    gm->addRow(rotulo(QStringLiteral("Porta.:"), edtEmailPorta, grpEmail), edtEmailPorta);
    chkEmailCopia = new QCheckBox(QStringLiteral("Receber uma cópia dos emails enviados na Conta cadastrada"), grpEmail);
    chkEmailCopia->setObjectName(QStringLiteral("chkEmailCopia"));
    gm->addRow(chkEmailCopia);
    gm->addRow(new QLabel(QStringLiteral("Obs: Habilitar POP/IMAP do servidor de SMTP, nas configurações do mesmo. "), grpEmail));
    btnGravDados = new QPushButton(QStringLiteral("Gravar"), grpEmail);
    btnGravDados->setObjectName(QStringLiteral("btnGravDados"));
    btnTeste = new QPushButton(QStringLiteral("Testar Conexão"), grpEmail);
    btnTeste->setObjectName(QStringLiteral("btnTeste"));
    auto* bm = new QHBoxLayout;
    bm->addWidget(btnGravDados);
    bm->addWidget(btnTeste);
    gm->addRow(bm);
    em->addWidget(grpEmail);
    pgcConfig->addTab(tbshtEmail, QStringLiteral("Servidor Email"));

    // --- Generator / Scripts / Abertos
    tbshtGenerator = cria<QWidget>(nullptr, "tbshtGenerator");
    auto* gg = new QHBoxLayout(tbshtGenerator);
    auto* grpGen = new QGroupBox(QStringLiteral(" Generator "), tbshtGenerator);
    auto* lg = new QVBoxLayout(grpGen);
    grdGenerator = cria<QTableView>(grpGen, "grdGenerator");
    grdGenerator->setToolTip(QStringLiteral("[Alt + F7] - Confirma atualização de todos"));
    grdGenerator->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGenerator->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGenerator->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate; the form given as parent deletes it.
    grdGenerator->setItemDelegate(new TCorGeneratorDelegate(this));
    chkGenErro = new QCheckBox(QStringLiteral("Apenas diferentes"), grpGen);
    chkGenErro->setObjectName(QStringLiteral("chkGenErro"));
    edtQtdGen = cria<QLineEdit>(grpGen, "edtQtdGen");
    edtQtdGen->setReadOnly(true);
    edtQtdGen->setAccessibleName(QStringLiteral("Quantidade de generators"));
    lg->addWidget(grdGenerator);
    auto* lg2 = new QHBoxLayout;
    lg2->addWidget(chkGenErro);
    lg2->addWidget(edtQtdGen);
    lg->addLayout(lg2);
    gg->addWidget(grpGen, 2);

    auto* grpScr = new QGroupBox(QStringLiteral(" Scripts "), tbshtGenerator);
    auto* ls = new QVBoxLayout(grpScr);
    grdScripts = cria<QTableView>(grpScr, "grdScripts");
    grdScripts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdScripts->setSelectionMode(QAbstractItemView::SingleSelection);
    grdScripts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtQtdScripts = cria<QLineEdit>(grpScr, "edtQtdScripts");
    edtQtdScripts->setReadOnly(true);
    edtQtdScripts->setAccessibleName(QStringLiteral("Quantidade de scripts"));
    edtQtdTab = cria<QLineEdit>(grpScr, "edtQtdTab");
    edtQtdTab->setReadOnly(true);
    edtQtdTab->setAccessibleName(QStringLiteral("Quantidade de tabelas"));
    // The filter turns the mouse entering this edit into edtQtdTabMouseEnter, so the foreign keys
    // are counted when someone goes for the tooltip and not at every opening.
    edtQtdTab->installEventFilter(this);
    ls->addWidget(grdScripts);
    auto* ls2 = new QHBoxLayout;
    ls2->addWidget(edtQtdScripts);
    ls2->addWidget(edtQtdTab);
    ls->addLayout(ls2);
    gg->addWidget(grpScr, 2);

    auto* grpAb = new QGroupBox(QStringLiteral(" Formulários Abertos "), tbshtGenerator);
    auto* la = new QVBoxLayout(grpAb);
    grdAbertos = cria<QTableView>(grpAb, "grdAbertos");
    grdAbertos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAtualiza = new QPushButton(QStringLiteral("Atualiza"), grpAb);
    btnAtualiza->setObjectName(QStringLiteral("btnAtualiza"));
    chkOrdem = new QCheckBox(QStringLiteral("Ordena por Nro"), grpAb);
    chkOrdem->setObjectName(QStringLiteral("chkOrdem"));
    la->addWidget(grdAbertos);
    auto* la2 = new QHBoxLayout;
    la2->addWidget(btnAtualiza);
    la2->addWidget(chkOrdem);
    la->addLayout(la2);
    gg->addWidget(grpAb, 2);
    pgcConfig->addTab(tbshtGenerator, QStringLiteral("Generator / Scripts / Abertos"));

    // --- buttons below the pages
    auto* botoes = new QHBoxLayout;
    btnGenerator = new QPushButton(QStringLiteral("Atualizar Generator"), this);
    btnGenerator->setObjectName(QStringLiteral("btnGenerator"));
    btnGenerator->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Hidden until tbshtGeneratorShow runs for the first time; from then on it stays visible under
    // the other pages as well.
    btnGenerator->setVisible(false);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnGenerator);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    // In-memory lists of the maintenance page.
    cdsGenerator->AddField(QStringLiteral("NOME"), DbType::Varchar, 63)->DisplayLabel = QStringLiteral("Nome do Generator");
    cdsGenerator->AddField(QStringLiteral("ULTGEN"), DbType::BigInt)->DisplayLabel = QStringLiteral("Generator");
    cdsGenerator->AddField(QStringLiteral("ULTCOD"), DbType::BigInt)->DisplayLabel = QStringLiteral("Tabela");
    cdsGenerator->CreateDataSet();
    cdsAbertos->AddField(QStringLiteral("Ordem"), DbType::Integer)->DisplayLabel = QStringLiteral("Nro");
    cdsAbertos->AddField(QStringLiteral("NomeForm"), DbType::Varchar, 100)->DisplayLabel = QStringLiteral("Formulários Abertos");
    cdsAbertos->AddField(QStringLiteral("Caption"), DbType::Varchar, 200);
    cdsAbertos->CreateDataSet();
    m_modeloGenerator = new TDataSetModel(cdsGenerator, this);
    m_modeloGenerator->SetColumns({QStringLiteral("NOME"), QStringLiteral("ULTGEN"), QStringLiteral("ULTCOD")});
    grdGenerator->setModel(m_modeloGenerator);
    m_modeloAbertos = new TDataSetModel(cdsAbertos, this);
    m_modeloAbertos->SetColumns({QStringLiteral("Ordem"), QStringLiteral("NomeForm"), QStringLiteral("Caption")});
    grdAbertos->setModel(m_modeloAbertos);
    // No columns yet: the fields of cdsScripts come from its query, so abreScripts sets them after
    // opening it.
    m_modeloScripts = new TDataSetModel(cdsScripts, this);
    grdScripts->setModel(m_modeloScripts);
}

// Ties the datasets to the shared connection and the widgets to their columns. cdsGenerator and
// cdsAbertos get no connection because they live in memory. Columns whose stored value differs
// from what the control shows, such as FICHA, SUBSTIT or the passwords, are left unbound here:
// FormShow loads them, and btnGravarClick or gravaEmail writes them.
void TfrmConfigSistema::conecta()
{
    cdsConfig->SetConnection(&dmConexao->SQLConexao);
    cdsConfigEmail->SetConnection(&dmConexao->SQLConexao);
    cdsScripts->SetConnection(&dmConexao->SQLConexao);
    cdsConfig->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool& a) {
        dspConfigBeforeUpdateRecord(ds, tr, d, a);
    };
    // Runs before every opening, so the key and the table for updates are in place whichever
    // method opens the dataset.
    cdsConfigEmail->BeforeOpen = [this](TClientDataSet&) { cdsConfigEmailBeforeOpen(); };

    bindEdit(DBEdit1, cdsConfig, QStringLiteral("CLASSMED"));
    bindEdit(DBEdit1a, cdsConfig, QStringLiteral("CLASSMAT"));
    bindEdit(DBEdit1b, cdsConfig, QStringLiteral("CLASSLOCAL"));
    bindCheckBox(dbchkClassMed, cdsConfig, QStringLiteral("CK_CLASSMED"), QStringLiteral("1"), QStringLiteral("0"));
    bindCheckBox(dbchkClassMat, cdsConfig, QStringLiteral("CK_CLASSMAT"), QStringLiteral("1"), QStringLiteral("0"));
    bindCheckBox(dbchkClassLocal, cdsConfig, QStringLiteral("CK_CLASSLOCAL"), QStringLiteral("1"), QStringLiteral("0"));
    bindCheckBox(dbchkTributoIntegra, cdsConfig, QStringLiteral("INTEGRATRIB"), QStringLiteral("1"), QStringLiteral("0"));
    bindComboBox(cbxConexao, cdsConfig, QStringLiteral("CONEXAO"), false);
    bindEdit(dbedtRecAlvara, cdsConfig, QStringLiteral("RECALVTRIB"));
    bindEdit(dbedtSubAlvara, cdsConfig, QStringLiteral("SRECALVTRIB"));
    bindEdit(dbedtRecVisitas, cdsConfig, QStringLiteral("RECVISTRIB"));
    bindEdit(dbedtSubVisitas, cdsConfig, QStringLiteral("SRECVISTRIB"));
    bindEdit(dbedtFaixaIni, cdsConfig, QStringLiteral("FXI"));
    bindEdit(dbedtFaixaFin, cdsConfig, QStringLiteral("FXF"));
    bindCheckBox(dbchkIntegracaoEsus, cdsConfig, QStringLiteral("INTEGRACAO_ESUS"));
    bindComboBox(cbxVersaoEsus, cdsConfig, QStringLiteral("INTEGRACAO_ESUS_VERSAO_API"));
    bindEdit(dbedtDizer, cdsConfig, QStringLiteral("DIZER"));
    bindEdit(dbedtDescFaa, cdsConfig, QStringLiteral("DESCFAA"));
    bindEdit(dbedtDecimais, cdsConfig, QStringLiteral("DECIMAL_ENTRADA_VLR_UNIT"));
    static_cast<TDBDateEdit*>(dbedtUltBackup)->SetDataSource(cdsConfig);
    static_cast<TDBDateEdit*>(dbedtUltBackup)->SetDataField(QStringLiteral("DTULTBACKUP"));
    static_cast<TDBDateEdit*>(dbedtProcNovo)->SetDataSource(cdsConfig);
    static_cast<TDBDateEdit*>(dbedtProcNovo)->SetDataField(QStringLiteral("DTUPROCNOVO"));
    bindEdit(dbedtInicialExp, cdsConfig, QStringLiteral("BLOQ_INICIO_EXP"));
    bindEdit(dbedtFinalExp, cdsConfig, QStringLiteral("BLOQ_FIM_EXP"));
    bindEdit(dbedtInicialInt, cdsConfig, QStringLiteral("BLOQ_INICIO_INT"));
    bindEdit(dbedtFinalInt, cdsConfig, QStringLiteral("BLOQ_FIM_INT"));
    bindCheckBox(dbchkAtualizaAtivo, cdsConfig, QStringLiteral("ATLZ_ATIVO"));
    bindEdit(dbedtAtualizador, cdsConfig, QStringLiteral("ATUALIZADOR"));
    bindEdit(dbedtCompUsu, cdsConfig, QStringLiteral("COMPUSU"));
    bindEdit(edtEmailConta, cdsConfigEmail, QStringLiteral("EMAIL_CONTA"));
    bindEdit(edtEmailNome, cdsConfigEmail, QStringLiteral("EMAIL_NOMEEXIB"));
    bindEdit(edtEmailUsuario, cdsConfigEmail, QStringLiteral("EMAIL_USERNAME"));
    bindEdit(edtEmailHost, cdsConfigEmail, QStringLiteral("EMAIL_HOST"));
    bindEdit(edtEmailPorta, cdsConfigEmail, QStringLiteral("EMAIL_PORTA"));
    bindCheckBox(chkEmailCopia, cdsConfigEmail, QStringLiteral("EMAIL_COPIA"));

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(btnBrasaoInclui, &QPushButton::clicked, this, [this] { btnBrasaoIncluiClick(); });
    connect(btnBrasaoExclui, &QPushButton::clicked, this, [this] { btnBrasaoExcluiClick(); });
    connect(dbedtFinalExp, &QLineEdit::editingFinished, this, [this] { dbedtFinalExpExit(); });
    connect(dbedtFinalInt, &QLineEdit::editingFinished, this, [this] { dbedtFinalIntExit(); });
    // clicked comes from the user and not from setChecked, so loading the row into the check boxes
    // does not run these handlers; FormShow has to call aplicaEsus and tbshtGeralShow itself.
    connect(dbchkIntegracaoEsus, &QCheckBox::clicked, this, [this] { dbchkIntegracaoEsusClick(); });
    connect(dbchkTributoIntegra, &QCheckBox::clicked, this, [this] { dbchkTributoIntegraClick(); });
    // activated is sent for a choice made by the user, not for setCurrentIndex. With
    // currentIndexChanged, filling the combos in FormShow could already put the row in edit mode.
    connect(cbxModeloAIH, &QComboBox::activated, this, [this] { cbxModeloAIHChange(); });
    connect(cbxModelo, &QComboBox::activated, this, [this] { cbxModeloChange(); });
    connect(rbSubstPadrao, &QRadioButton::clicked, this, [this] { cbxModeloChange(); });
    connect(rbSubstCompleto, &QRadioButton::clicked, this, [this] { cbxModeloChange(); });
    // Both pages set themselves up when they come to the front, the maintenance page with its
    // costly queries just the first time.
    connect(pgcConfig, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcConfig->widget(i) == tbshtGeral) tbshtGeralShow();
        if (pgcConfig->widget(i) == tbshtGenerator) tbshtGeneratorShow();
    });
    connect(chkGenErro, &QCheckBox::clicked, this, [this] { chkGenErroClick(); });
    connect(grdGenerator, &QTableView::doubleClicked, this, [this] { grdGeneratorDblClick(); });
    connect(grdScripts, &QTableView::doubleClicked, this, [this] { grdScriptsDblClick(); });
    connect(btnGravDados, &QPushButton::clicked, this, [this] { btnGravDadosClick(); });
    connect(btnTeste, &QPushButton::clicked, this, [this] { btnTesteClick(); });
    connect(btnAtualiza, &QPushButton::clicked, this, [this] { btnAtualizaClick(); });
    connect(chkOrdem, &QCheckBox::clicked, this, [this] { chkOrdemClick(); });
    connect(btnGenerator, &QPushButton::clicked, this, [this] { btnGeneratorClick(); });
    // Key filters of the material and storage-place masks, Alt+F7 of the generator grid.
    DBEdit1a->installEventFilter(this);
    DBEdit1b->installEventFilter(this);
    grdGenerator->installEventFilter(this);
    // textEdited leaves out setText, so filling the password in FormShow changes nothing. Typing
    // must put the row in edit mode here, as no binding does it for this edit.
    connect(edtCompSenha, &QLineEdit::textEdited, this, [this] { poeEmEdicao(cdsConfig); });
}

bool TfrmConfigSistema::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == DBEdit1a || watched == DBEdit1b) {
            // Keys without printable text, such as arrows, Backspace or Enter, skip the filter and
            // reach the edit. For the others DBEdit1aKeyPress turns a refused character into a
            // null one, and returning true then keeps the key from the edit.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                QChar c = k->text().at(0);
                DBEdit1aKeyPress(watched, c);
                if (c.isNull()) return true;
            }
        } else if (watched == grdGenerator) {
            grdGeneratorKeyDown(k->key(), k->modifiers());
        }
    } else if (event->type() == QEvent::Enter && watched == edtQtdTab) {
        edtQtdTabMouseEnter();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Puts a dataset in edit mode when it is open, in browse mode and has a row; in other states, or
// in a read-only window, it does nothing, so it may be called repeatedly. It matters because
// btnGravarClick writes the CONFIG row just when cdsConfig is in edit or insert mode: a change in
// an unbound control counts once this has been called.
void TfrmConfigSistema::poeEmEdicao(TClientDataSet* ds)
{
    if (SomenteLeitura) return;
    if (ds->Active() && ds->State() == TDataSetState::dsBrowse && !ds->IsEmpty()) ds->Edit();
}

// ---------------------------------------------------------------- opening

void TfrmConfigSistema::leConfigIni()
{
    TIniFile ini(ArquivoConfigIni());
    const QString tipo = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), QString());
    // Takes the first character as the position: "2" selects the third printer. An empty value or
    // one that starts with another character leaves the combo as it is; the test for empty comes
    // first, as at(0) needs a character.
    if (!tipo.isEmpty() && QStringLiteral("012").contains(tipo.at(0))) cbxImpressora->setCurrentIndex(tipo.at(0).digitValue());
    // indexOf gives -1 for an unknown or missing port, which clears the selection.
    cbxPorta->setCurrentIndex(kPortas.indexOf(ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Porta"), QString())));
    chkDuasVias->setChecked(ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), QStringLiteral("0")) == QLatin1String("1"));
}

void TfrmConfigSistema::gravaConfigIni()
{
    TIniFile ini(ArquivoConfigIni());
    // A combo without a selection has index -1; it is saved as 0, the first printer.
    ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), QString::number(std::max(0, cbxImpressora->currentIndex())));
    ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("Porta"), cbxPorta->currentText());
    ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), chkDuasVias->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Loads the window in an order that later steps rely on: m_usuario first, since the tabs and the
// permission check use it; then the row and the unbound controls; SomenteLeitura near the end but
// before aplicaEsus and tbshtGeralShow, which both read it to enable or disable controls. The base
// class comes last, when the window is complete.
void TfrmConfigSistema::FormShow(QObject* Sender)
{
    resize(width(), 532);
    pgcConfig->setCurrentWidget(tbshtGeral);
    m_usuario = dmGeral ? dmGeral->CodigoUsuario : QString();
    leConfigIni();
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);

    cdsConfig->CommandText = QStringLiteral("Select * from Config");
    cdsConfig->SetKeyFields({QStringLiteral("VERSAO")});
    cdsConfig->UpdateTableName = QStringLiteral("CONFIG");
    cdsConfig->Open();
    dbedtInicialExp->setInputMask(QStringLiteral("99:99;_"));

    {
        // The current source is read before clear, and the combo's signals stay blocked while the
        // list is rebuilt, so that nothing tied to the combo takes the emptying for a choice by
        // the user. A stored source that is not installed on this machine gives -1 from findText
        // and no selection.
        const QSignalBlocker b(cbxConexao);
        const QString atual = cdsConfig->Active() ? cdsConfig->FieldByName(QStringLiteral("CONEXAO"))->AsString() : QString();
        cbxConexao->clear();
        cbxConexao->addItems(TOdbcConexao::FontesDeDados());
        cbxConexao->setCurrentIndex(cbxConexao->findText(atual));
    }

    TFuncaoGeral::AbreSQL1(QStringLiteral("Select ficha, atualizador, substit, relatorioaih from config"));
    cbxModelo->setCurrentIndex(PosicaoDaFicha(dmGeral->SDS1->Value(QStringLiteral("FICHA")).toString()));
    const QString aih = dmGeral->SDS1->Value(QStringLiteral("RELATORIOAIH")).toString().trimmed();
    if (!aih.isEmpty()) cbxModeloAIH->setCurrentIndex(aih.toInt());
    if (dmGeral->SDS1->Value(QStringLiteral("SUBSTIT")).toString().trimmed() == QLatin1String("2"))
        rbSubstCompleto->setChecked(true);
    else
        rbSubstPadrao->setChecked(true);
    if (!cdsConfig->IsEmpty()) {
        const QString tipo = cdsConfig->Value(QStringLiteral("TIPO_ATUALIZACAO")).toString().trimmed();
        (tipo == QLatin1String("SHARED_FOLDER") ? rbAtualizaPasta : rbAtualizaBanco)->setChecked(true);
        rbLeituraEscrita->setChecked(cdsConfig->Value(QStringLiteral("TPINTEGRA")).toInt() == 1);
        rbLeitura->setChecked(cdsConfig->Value(QStringLiteral("TPINTEGRA")).toInt() != 1);
        spnTempoConsulta->setValue(cdsConfig->Value(QStringLiteral("TEMPO_MEDIA_CONSULTA")).toInt());
        const QByteArray figura = cdsConfig->Value(QStringLiteral("FIGURA")).toByteArray();
        QPixmap px;
        if (!figura.isEmpty() && px.loadFromData(figura)) imgBrasao->setPixmap(px);
        // Remembered so that btnGravarClick can tell whether the version was changed and name the
        // earlier one in its warning.
        m_versaoEsusOriginal = cdsConfig->Value(QStringLiteral("INTEGRACAO_ESUS_VERSAO_API")).toString();
        try {
            // A SecretBoxError ends in a message and an empty password, and the rest of the window
            // still loads. The revealed text is kept as the reference against which btnGravarClick
            // detects a change.
            m_senhaCompOriginal = SecretBox::Revela(cdsConfig->Value(QStringLiteral("COMPSENHA")).toString());
        } catch (const SecretBoxError& e) {
            m_senhaCompOriginal.clear();
            TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        }
        const QSignalBlocker b(edtCompSenha);
        edtCompSenha->setText(m_senhaCompOriginal);
    }

    // User code 1 is the master user. For others the e-mail and maintenance tabs are hidden, and
    // the e-mail password below is not revealed.
    const bool master = m_usuario == QLatin1String("1");
    pgcConfig->setTabVisible(pgcConfig->indexOf(tbshtGenerator), master);
    pgcConfig->setTabVisible(pgcConfig->indexOf(tbshtEmail), master);

    cdsConfigEmail->CommandText = QStringLiteral("SELECT C.VERSAO, C.EMAIL_CONTA, C.EMAIL_NOMEEXIB, C.EMAIL_PASSWORD, C.EMAIL_USERNAME, C.EMAIL_COPIA, ")
                                  + QStringLiteral(" C.EMAIL_HOST, C.EMAIL_PORTA FROM CONFIG C");
    // Opening fires BeforeOpen, which sets the key and the update table. The dataset reads the
    // same CONFIG table as cdsConfig but is applied apart from it, so saving the e-mail page does
    // not save the others.
    cdsConfigEmail->Open();
    if (master && !cdsConfigEmail->IsEmpty()) {
        try {
            m_senhaEmailOriginal = SecretBox::Revela(cdsConfigEmail->Value(QStringLiteral("EMAIL_PASSWORD")).toString());
        } catch (const SecretBoxError& e) {
            m_senhaEmailOriginal.clear();
            TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        }
        edtEmailSenha->setText(m_senhaEmailOriginal);
    }
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()), m_usuario,
                                                      QStringLiteral("1"));
    if (SomenteLeitura) aplicaSomenteLeitura();
    aplicaEsus();
    tbshtGeralShow();
    TfrmCustomBase::FormShow(Sender);
}

// A read-only row shows the configuration and changes nothing: neither the
// CONFIG row nor config.ini.
void TfrmConfigSistema::aplicaSomenteLeitura()
{
    // Two layers: the fields are marked read-only in the dataset, and the controls on the three
    // pages are locked. Edits become read-only rather than disabled, so their text can still be
    // selected and copied; buttons, combos and spin boxes are disabled. findChildren goes down
    // into the group boxes.
    for (const auto& f : cdsConfig->Fields()) f->ReadOnly = true;
    for (QWidget* pagina : {tbshtGeral, tbshtOutros, tbshtAtualizacao}) {
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
            else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                w->setEnabled(false);
        }
    }
    btnGravar->setEnabled(false);
    cdsConfig->Last();
}

void TfrmConfigSistema::cdsConfigEmailBeforeOpen()
{
    cdsConfigEmail->SetKeyFields({QStringLiteral("VERSAO")});
    cdsConfigEmail->UpdateTableName = QStringLiteral("CONFIG");
}

// Enabling needs the master user, a window that is not read-only and, for the version, the
// integration checked. It runs at opening and after each click on the check box.
void TfrmConfigSistema::aplicaEsus()
{
    const bool master = m_usuario == QLatin1String("1") && !SomenteLeitura;
    dbchkIntegracaoEsus->setEnabled(master);
    cbxVersaoEsus->setEnabled(master && dbchkIntegracaoEsus->isChecked());
}

void TfrmConfigSistema::dbchkIntegracaoEsusClick() { aplicaEsus(); }

// Runs at opening, when the page comes to the front and when the integration is clicked. Without
// an ODBC data source on the machine, the controls of the integration keep the state they have.
void TfrmConfigSistema::tbshtGeralShow()
{
    grdGenerator->verticalHeader()->setVisible(false);
    grdScripts->verticalHeader()->setVisible(false);
    if (cbxConexao->count() > 0) {
        const bool on = dbchkTributoIntegra->isChecked() && !SomenteLeitura;
        // The casts give the braced list one element type; with mixed widget classes the range-for
        // could not deduce it.
        for (QWidget* w : {static_cast<QWidget*>(cbxConexao), static_cast<QWidget*>(rbLeitura), static_cast<QWidget*>(rbLeituraEscrita),
                           static_cast<QWidget*>(dbedtRecAlvara), static_cast<QWidget*>(dbedtSubAlvara),
                           static_cast<QWidget*>(dbedtRecVisitas), static_cast<QWidget*>(dbedtSubVisitas)})
            w->setEnabled(on);
        rbLeituraEscrita->setChecked(true);
    }
}

void TfrmConfigSistema::dbchkTributoIntegraClick() { tbshtGeralShow(); }
// The print models and the substitution choice are not bound; these handlers mark the row as
// edited, and btnGravarClick reads the controls when saving.
void TfrmConfigSistema::cbxModeloAIHChange() { poeEmEdicao(cdsConfig); }
void TfrmConfigSistema::cbxModeloChange() { poeEmEdicao(cdsConfig); }

void TfrmConfigSistema::FormKeyPress(QObject* Sender, QChar& Key) { TfrmCustomBase::FormKeyPress(Sender, Key); }

void TfrmConfigSistema::DBEdit1aKeyPress(QObject*, QChar& Key)
{
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. A refused key
    // becomes a null character, which eventFilter reads as a sign to drop it: "1" and "." pass,
    // "a" does not. Character 8 is Backspace.
    if (!(Key.isDigit() && Key.unicode() < 128) && Key != QLatin1Char('.') && Key != QChar(8)) Key = QChar();
}

void TfrmConfigSistema::dbedtFinalExpExit()
{
    // Compares text, which orders filled hours correctly because of the two-digit mask: "07:30" is
    // below "08:00" and brings the message, equal hours pass. A period that runs past midnight,
    // 22:00 to 06:00, counts as an end before its start.
    if (dbedtFinalExp->text() < dbedtInicialExp->text()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora final inferior à inicial favor ajustar"));
        dbedtFinalExp->setFocus();
    }
}

void TfrmConfigSistema::dbedtFinalIntExit()
{
    if (dbedtFinalInt->text() < dbedtInicialInt->text()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora final inferior à inicial favor ajustar"));
        dbedtFinalInt->setFocus();
    }
}

void TfrmConfigSistema::btnBrasaoIncluiClick()
{
    if (SomenteLeitura) return;
    const QString arquivo = Dialogs::openFileName(QStringLiteral("Figura"), QString(), QStringLiteral("Arquivos Bitmap (*.bmp)|*.bmp"));
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    QPixmap px;
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray dados = f.readAll();
    // The bytes are tested as a picture before the row is touched, so an unreadable image changes
    // nothing. What is stored is the file's own content, not the pixmap, and FormShow decodes it
    // the same way.
    if (!px.loadFromData(dados)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo de imagem inválido"));
        return;
    }
    // Edit mode first, then the value; the column reaches the database with the next
    // btnGravarClick.
    poeEmEdicao(cdsConfig);
    cdsConfig->SetValue(QStringLiteral("FIGURA"), dados);
    imgBrasao->setPixmap(px);
}

void TfrmConfigSistema::btnBrasaoExcluiClick()
{
    if (SomenteLeitura) return;
    poeEmEdicao(cdsConfig);
    // Clear makes the column null in the edited row; closing with btnFecharClick still drops the
    // change.
    cdsConfig->FieldByName(QStringLiteral("FIGURA"))->Clear();
    imgBrasao->clear();
}

void TfrmConfigSistema::edtQtdTabMouseEnter()
{
    const QVariant n = dmConexao->SQLConexao.selectValue(QStringLiteral(
        "select count(*) from rdb$relation_constraints rc join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
        "where rc.rdb$constraint_type = 'FOREIGN KEY'"));
    edtQtdTab->setToolTip(n.toString() + QStringLiteral(" Foreign Key"));
}

void TfrmConfigSistema::dspConfigBeforeUpdateRecord(TClientDataSet&, DbTransaction&, const TDeltaRecord&, bool&)
{
    // Only the passwords are guarded here; the row itself goes as usual.
}

// ---------------------------------------------------------------- save

bool TfrmConfigSistema::verificaTributos()
{
    // Decides whether the tax integration may be saved: the four revenue accounts must be filled,
    // the external database must have the required version and it must know the accounts. The
    // table pairs each column with its message, and the first account missing ends the check. Each
    // refusal has shown its message before false is returned.
    const struct {
        const char* campo;
        const char* mensagem;
    } contas[] = {{"RECALVTRIB", "Conta receita de alvarás não informada"},
                  {"SRECALVTRIB", "Sub-conta receita de alvarás não informada"},
                  {"RECVISTRIB", "Conta receita de visitas não informada"},
                  {"SRECVISTRIB", "Sub-conta receita de visitas não informada"}};
    QVariantList codigos;
    for (const auto& c : contas) {
        const QString v = cdsConfig->Value(QLatin1String(c.campo)).toString().trimmed();
        if (v.isEmpty() || v == QLatin1String("0")) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(c.mensagem));
            return false;
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        codigos << (ok ? QVariant(n) : QVariant(qlonglong(-1)));   // not a whole number: never found
    }
    try {
        TOdbcConexao odbc;
        odbc.Conecta(cdsConfig->Value(QStringLiteral("CONEXAO")).toString().trimmed(), QStringLiteral("externo"),
                     TConfigLocal::Value(QStringLiteral("senha_tributos")));
        const int versao = odbc.Valor(QStringLiteral("select i_versao_db from bethadba.versao_db")).toInt();
        if (versao <= 4110) {
            TFuncaoGeral::Mensagem(QStringLiteral("A versão do banco de dados do Sybase precisa ser 4111 ou maior, por favor atualize seu banco de dados e tente novamente."));
            // Drops the pending edits of the whole row, not just the integration; the refusals
            // about accounts keep them for the user to correct.
            cdsConfig->Cancel();
            return false;
        }
        const int qtd = odbc.Valor(QStringLiteral("select count(*) from bethadba.receitas where i_receitas in (?, ?, ?, ?)"), codigos).toInt();
        // Four rows are needed, one for each parameter. If i_receitas is unique, the same account
        // given twice finds three rows at most and is refused too.
        if (qtd <= 3) {
            TFuncaoGeral::Mensagem(QStringLiteral("Uma conta de receita não existe no banco de dados"));
            return false;
        }
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu o seguinte erro ao conectar-se com o banco, informe ao suporte a seguinte mensagem:")
                               + QStringLiteral("\r") + QString::fromUtf8(e.what()));
        // Switches the integration off in the edited row, though this save still stops. The next
        // click on Gravar finds INTEGRATRIB at 0, skips this check and can save the other changes.
        cdsConfig->SetValue(QStringLiteral("INTEGRATRIB"), 0);
        return false;
    }
    return true;
}

// Saves in stages: warnings about the e-SUS version, which do not stop it, checks of the ranges
// and masks, the CONFIG row, config.ini, refresh of the shared datasets, and closing. A failed
// check or a failed write returns early with the window open, so config.ini is written after the
// database has accepted the row.
void TfrmConfigSistema::btnGravarClick()
{
    if (SomenteLeitura) return;
    if (dbchkIntegracaoEsus->isChecked()) {
        const QString versao = cbxVersaoEsus->currentText();
        if (versao == QLatin1String("3.0"))
            MensagemAviso(QStringLiteral("A versão 1.3 do e-SUS está sendo descontinuada, recomendamos a atualização para as versões mais recentes disponíveis no Portal do Departamento de Atenção Básica."),
                          QStringLiteral("Atenção"));
        // A version set for the first time has no sheets of an earlier one to warn about.
        if (versao != m_versaoEsusOriginal && !m_versaoEsusOriginal.trimmed().isEmpty())
            MensagemAviso(QStringLiteral("IMPORTANTE!") + crlf + crlf + QStringLiteral("Antes de trocar a versão do e-SUS para ") + versao
                              + QStringLiteral(", certifique-se que não há fichas pendentes ") + QStringLiteral("para serem exportadas na versão ")
                              + m_versaoEsusOriginal + QStringLiteral("."),
                          QStringLiteral("Atenção"));
    }
    for (QLineEdit* e : {dbedtFaixaIni, dbedtFaixaFin}) {
        if (e->text().trimmed().isEmpty()) {
            poeEmEdicao(cdsConfig);
            // Writes the zero through the edit's data link as well as into its text, so the row
            // and the screen agree; the row is put in edit mode before that.
            if (TFieldDataLink* l = linkOf(e)) l->Write(0);
            e->setText(QStringLiteral("0"));
        }
    }
    bool okIni = false, okFin = false;
    const qlonglong ini = dbedtFaixaIni->text().trimmed().toLongLong(&okIni);
    const qlonglong fin = dbedtFaixaFin->text().trimmed().toLongLong(&okFin);
    if (!okIni || !okFin) {
        TFuncaoGeral::Mensagem(QStringLiteral("Faixa de numeração de pacientes inválida."), okIni ? dbedtFaixaFin : dbedtFaixaIni);
        return;
    }
    // Equal limits pass, so two empty fields, turned into 0 and 0 above, are accepted. The
    // comparison is numeric: 9 to 10 is a good range though "10" sorts before "9" as text.
    if (fin < ini) {
        TFuncaoGeral::Mensagem(QStringLiteral("Faixa de numeração de pacientes inicial maior que faixa final."), dbedtFaixaFin);
        return;
    }
    for (QLineEdit* e : {DBEdit1, DBEdit1a, DBEdit1b})
        if (e->text().contains(QLatin1String(".."))) {
            TFuncaoGeral::Mensagem(QStringLiteral("Há máscaras com dois pontos"), e);
            return;
        }
    // Old clear password: protected at this save.
    if (!cdsConfig->IsEmpty()) {
        const QString guardada = cdsConfig->Value(QStringLiteral("COMPSENHA")).toString();
        // Two reasons to save: the user changed the password, or the column still holds it in
        // clear. In the second case the row goes into edit mode without any change by the user,
        // and the protected form is written below.
        if (edtCompSenha->text() != m_senhaCompOriginal || (!guardada.isEmpty() && !SecretBox::Protegido(guardada)))
            poeEmEdicao(cdsConfig);
    }
    // A row in browse mode has nothing to save and skips this block; config.ini is still written
    // and the success message still shown.
    if (cdsConfig->State() == TDataSetState::dsEdit || cdsConfig->State() == TDataSetState::dsInsert) {
        // Checked before any value is set, as verificaTributos may cancel the edit or change
        // INTEGRATRIB.
        if (cdsConfig->Value(QStringLiteral("INTEGRATRIB")).toInt() == 1 && !verificaTributos()) return;
        try {
            if (cdsConfig->Value(QStringLiteral("USABEMATECH")).isNull()) cdsConfig->SetValue(QStringLiteral("USABEMATECH"), 0);
            // From here the unbound controls are copied into the row. A combo without a selection,
            // index -1, counts as position 0.
            cdsConfig->SetValue(QStringLiteral("FICHA"), FichaDaPosicao(std::max(0, cbxModelo->currentIndex())));
            cdsConfig->SetValue(QStringLiteral("RELATORIOAIH"), QString::number(std::max(0, cbxModeloAIH->currentIndex())));
            cdsConfig->SetValue(QStringLiteral("SUBSTIT"), rbSubstCompleto->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
            cdsConfig->SetValue(QStringLiteral("TPINTEGRA"), rbLeituraEscrita->isChecked() ? 1 : 0);
            cdsConfig->SetValue(QStringLiteral("TIPO_ATUALIZACAO"),
                                rbAtualizaPasta->isChecked() ? QStringLiteral("SHARED_FOLDER") : QStringLiteral("DATABASE"));
            cdsConfig->SetValue(QStringLiteral("TEMPO_MEDIA_CONSULTA"), spnTempoConsulta->value());
            cdsConfig->SetValue(QStringLiteral("COMPSENHA"), SecretBox::Protege(edtCompSenha->text()));
            cdsConfig->Post();
            // Post keeps the row in the dataset, ApplyUpdates sends it to the database. A failed
            // row leaves the window open, and the originals below are renewed just after success
            // so that the next comparison is against what was saved.
            if (cdsConfig->ApplyUpdates(0) > 0) return;
            m_senhaCompOriginal = edtCompSenha->text();
            m_versaoEsusOriginal = cdsConfig->Value(QStringLiteral("INTEGRACAO_ESUS_VERSAO_API")).toString();
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(e.message() + QStringLiteral("  DbError"));
            return;
        } catch (const SecretBoxError& e) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()) + QStringLiteral("  SecretBoxError"));
            return;
        }
    }
    gravaConfigIni();
    if (dmGeral) {
        // Refreshes the copies held by dmGeral, which would otherwise keep the values from before
        // the save.
        if (dmGeral->sdsBrasao && dmGeral->sdsBrasao->Active()) dmGeral->sdsBrasao->Refresh();
        if (dmGeral->config && dmGeral->config->Active()) dmGeral->config->Refresh();
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Registro gravado com sucesso!"));
    fechaJanela();
}

void TfrmConfigSistema::btnFecharClick()
{
    if (cdsConfig->State() == TDataSetState::dsEdit) cdsConfig->Cancel();
    fechaJanela();
}

// ---------------------------------------------------------------- e-mail

bool TfrmConfigSistema::dadosEmailOk()
{
    // The order of the table is the order of asking: the first empty field ends the check, gets
    // the focus and is named in the message. The names carry their article, since they complete
    // the sentence.
    const struct {
        QLineEdit* edit;
        const char* falta;
    } campos[] = {{edtEmailNome, "o Nome"},   {edtEmailConta, "a Conta"}, {edtEmailUsuario, "o Usuário"},
                  {edtEmailSenha, "a Senha"}, {edtEmailHost, "o Host"},   {edtEmailPorta, "a Porta"}};
    for (const auto& c : campos)
        if (c.edit->text().trimmed().isEmpty()) {
            Dialogs::message(TMsgIcon::None, QStringLiteral("Morvexa"),
                             QStringLiteral("Dados Insuficientes, favor preencher ") + QString::fromUtf8(c.falta));
            c.edit->setFocus();
            return false;
        }
    return true;
}

// Shared by the save button and the connection test. Returns true once the account has been
// applied; both callers do nothing more on false.
bool TfrmConfigSistema::gravaEmail()
{
    if (!dadosEmailOk()) return false;
    try {
        poeEmEdicao(cdsConfigEmail);
        // The password is set from the edit at every save, protected first, since no binding
        // carries it.
        cdsConfigEmail->SetValue(QStringLiteral("EMAIL_PASSWORD"), SecretBox::Protege(edtEmailSenha->text()));
        cdsConfigEmail->Post();
        if (cdsConfigEmail->ApplyUpdates(0) > 0) return false;
        m_senhaEmailOriginal = edtEmailSenha->text();
    } catch (const std::exception& e) {
        const auto* db = dynamic_cast<const DbError*>(&e);
        TFuncaoGeral::Mensagem(db ? db->message() : QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TfrmConfigSistema::btnGravDadosClick()
{
    if (gravaEmail()) TFuncaoGeral::Mensagem(QStringLiteral("Cadastrado com Sucesso!"));
}

void TfrmConfigSistema::btnTesteClick()
{
    // The test saves first, so it changes the stored account even when the connection then fails.
    if (!gravaEmail()) return;
    TSmtpConta conta;
    conta.Host = edtEmailHost->text().trimmed();
    conta.Porta = edtEmailPorta->text().trimmed().toInt();
    conta.Usuario = edtEmailUsuario->text().trimmed();
    conta.Senha = edtEmailSenha->text();
    // The connection mode follows from the port; a port that is no number has become 0 through
    // toInt.
    conta.Modo = TSmtpConta::ModoDaPorta(conta.Porta);
    QString erro;
    // The test blocks the window while it runs. Override cursors stack in Qt, so this call needs
    // its restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = TSmtpClient::TestaConexao(conta, &erro);
    QApplication::restoreOverrideCursor();
    if (ok)
        TFuncaoGeral::Mensagem(QStringLiteral("Teste de conexão com o servidor SMTP efetuada com sucesso!"));
    else
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível conectar ao servidor SMTP: ") + erro);
}

// ---------------------------------------------------------------- generators

void TfrmConfigSistema::tbshtGeneratorShow()
{
    btnGenerator->setVisible(true);
    // The scan runs one query or more for each generator it reads, so the page starts it once per
    // window; later rescans come from the methods that change a generator.
    if (m_generatorVisto) return;
    m_generatorVisto = true;
    VerificaGenerators();
    abreScripts();
}

// Reads each generator's current value and the highest key of its table into m_generators, then
// shows them. Names are collected and the transaction ended before the loop, which runs separate
// queries for each name. While it works the grid is yellow and the filter box hidden, so a click
// on that box cannot rebuild the grid from a half-filled list.
void TfrmConfigSistema::VerificaGenerators()
{
    chkGenErro->setVisible(false);
    grdGenerator->setStyleSheet(QStringLiteral("QTableView { background: yellow; }"));
    m_generators.clear();
    DbConnection& c = dmConexao->SQLConexao;
    auto tr = c.startTransaction();
    QStringList nomes;
    {
        // The inner block ends the statement before its transaction is committed.
        DbStatement st(*tr, QStringLiteral("select trim(rdb$generator_name) from rdb$generators "
                                           "where coalesce(rdb$system_flag, 0) = 0 and rdb$generator_name not starting with 'IBE$' "
                                           "order by rdb$generator_name"));
        st.open();
        while (st.fetch()) nomes << st.value(0).toString().trimmed();
    }
    tr->commit();
    for (const QString& nome : nomes) {
        // Lets the window repaint during a long scan; it also lets other events in, so handlers
        // can run between two generators.
        QCoreApplication::processEvents();
        if (!nomeSimples(nome)) continue;
        TLinhaGenerator linha;
        linha.Nome = nome;
        try {
            // GEN_ID with a step of 0 reads the value without advancing it. A name cannot be a
            // query parameter, so it goes into the text through IdentificadorSQL.
            linha.Generator = c.selectValue(QStringLiteral("SELECT GEN_ID( %1, 0) as Ultimo FROM RDB$DATABASE")
                                                .arg(TFuncaoGeral::IdentificadorSQL(nome)))
                                  .toLongLong();
        } catch (const std::exception&) {
            continue;   // a generator that cannot be read is skipped
        }
        const QString tabela = TabelaDoGenerator(nome);
        // -1 means there is no table value to compare with: the derived name is not plain, no
        // primary key was found or a query failed. CorLinhaGenerator and AtualizaGenerator leave
        // such rows alone.
        linha.Tabela = -1;
        if (nomeSimples(tabela)) {
            try {
                // Finds the first column of the primary key, position 0, in the Firebird system
                // tables, where unquoted names are stored in upper case; hence toUpper. Without
                // such a table no plain name comes back and -1 stays.
                const QString chave = c.selectValue(QStringLiteral(
                                                        "select trim(s.rdb$field_name) from rdb$relation_constraints rc "
                                                        "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                                                        "where rc.rdb$relation_name = ? and rc.rdb$constraint_type = 'PRIMARY KEY' "
                                                        "and s.rdb$field_position = 0"),
                                                    {tabela.toUpper()})
                                          .toString()
                                          .trimmed();
                if (nomeSimples(chave)) {
                    const QString k = TFuncaoGeral::IdentificadorSQL(chave);
                    // Keys from 100000000 up are left out: with keys 57 and 250000000 the result
                    // is 57. Coalesce turns an empty table into 0, which is a value to compare,
                    // unlike -1.
                    linha.Tabela = c.selectValue(QStringLiteral("Select Coalesce(max(") + k + QStringLiteral("),0) as UltCod from ")
                                                 + TFuncaoGeral::IdentificadorSQL(tabela) + QStringLiteral(" Where ") + k
                                                 + QStringLiteral(" < 100000000"))
                                       .toLongLong();
                }
            } catch (const std::exception&) {
                linha.Tabela = -1;
            }
        }
        m_generators << linha;
    }
    grdGenerator->setStyleSheet(QString());
    chkGenErro->setVisible(true);
    mostraGenerators();
}

void TfrmConfigSistema::mostraGenerators()
{
    // Rebuilds the grid from m_generators without asking the database. With the filter on, rows
    // with equal values are dropped; a row with -1 for the table stays unless the generator is at
    // -1 too, though it gets no colour and cannot be updated.
    cdsGenerator->EmptyDataSet();
    for (const TLinhaGenerator& g : m_generators) {
        // "Apenas diferentes": ULTGEN <> ULTCOD
        if (chkGenErro->isChecked() && g.Generator == g.Tabela) continue;
        cdsGenerator->Append();
        cdsGenerator->SetValue(QStringLiteral("NOME"), g.Nome);
        cdsGenerator->SetValue(QStringLiteral("ULTGEN"), g.Generator);
        cdsGenerator->SetValue(QStringLiteral("ULTCOD"), g.Tabela);
        cdsGenerator->Post();
    }
    cdsGenerator->MergeChangeLog();
    cdsGenerator->First();
    edtQtdGen->setText(QString::number(cdsGenerator->RecordCount()));
}

void TfrmConfigSistema::chkGenErroClick() { mostraGenerators(); }

// Green marks a generator out of step with its table: 10 against a highest key of 12, or 20
// against 12. Equal values, a table value of -1 and a selected row give an invalid colour, and the
// delegate then fills nothing. The row is checked against the record count before it is read.
QColor TfrmConfigSistema::CorLinhaGenerator(int linha, bool selecionada) const
{
    if (selecionada || linha < 0 || linha >= cdsGenerator->RecordCount()) return QColor();
    const qint64 gen = cdsGenerator->RowValue(linha, 1).toLongLong();
    const qint64 tab = cdsGenerator->RowValue(linha, 2).toLongLong();
    return tab >= 0 && tab != gen ? QColor(0xC0, 0xDC, 0xC0) : QColor();   // money green
}

// Sets one generator to the highest key of its table after a question, and returns true when the
// command was sent. With the generator at 10 and the key at 12 it becomes 12, and the next value
// drawn with a step of 1 is 13. The row in the grid keeps its old numbers, so callers rescan with
// VerificaGenerators after a success.
bool TfrmConfigSistema::AtualizaGenerator(int linha)
{
    if (linha < 0 || linha >= cdsGenerator->RecordCount()) return false;
    const QString nome = cdsGenerator->RowValue(linha, 0).toString();
    const qint64 gen = cdsGenerator->RowValue(linha, 1).toLongLong();
    const qint64 tab = cdsGenerator->RowValue(linha, 2).toLongLong();
    if (tab == -1 || tab == gen) return false;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Atualizar"), QStringLiteral("Atualizar Generator ") + nome + QStringLiteral(" ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return false;
    TFuncaoConfig::ExecutaComando(QStringLiteral("Set Generator ") + TFuncaoGeral::IdentificadorSQL(nome) + QStringLiteral(" to ")
                                      + TFuncaoGeral::InteiroSQL(QString::number(tab)),
                                  true);
    return true;
}

void TfrmConfigSistema::grdGeneratorDblClick()
{
    if (AtualizaGenerator(grdGenerator->currentIndex().row())) {
        VerificaGenerators();
        // setChecked does not send clicked, so mostraGenerators has to be called to apply the
        // filter.
        chkGenErro->setChecked(true);
        mostraGenerators();
    }
}

void TfrmConfigSistema::grdGeneratorKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F7 && (Shift & Qt::AltModifier)) btnGeneratorClick();
}

void TfrmConfigSistema::btnGeneratorClick()
{
    int corrigidos = 0;
    const int total = cdsGenerator->RecordCount();
    // Goes through the rows shown, so a filtered grid limits what is offered, and asks once for
    // each row that can be updated. The rescan waits until the loop ends: rebuilding the dataset
    // inside it would move the rows under the index i.
    for (int i = 0; i < total; ++i)
        if (AtualizaGenerator(i)) ++corrigidos;
    if (corrigidos > 0) {
        VerificaGenerators();
        chkGenErro->setChecked(true);
        mostraGenerators();
        TFuncaoGeral::Mensagem(QString::number(corrigidos) + QStringLiteral(" Generators Atualizados"));
    } else {
        TFuncaoGeral::Mensagem(QStringLiteral("Todos generators já estão atualizados"));
    }
}

// ---------------------------------------------------------------- scripts and open windows

void TfrmConfigSistema::abreScripts()
{
    // Also used to reread the list after a deletion, hence the Close at the start. The key NOME
    // and the table SCRIPTS are what grdScriptsDblClick needs to delete a row. The columns are set
    // after Open, when the fields exist.
    cdsScripts->Close();
    cdsScripts->CommandText = QStringLiteral("select s.nome, s.data, s.qtdcreate from scripts s order by s.data desc, s.nome desc");
    cdsScripts->UpdateTableName = QStringLiteral("SCRIPTS");
    cdsScripts->SetKeyFields({QStringLiteral("NOME")});
    cdsScripts->Open();
    m_modeloScripts->SetColumns({QStringLiteral("NOME"), QStringLiteral("DATA"), QStringLiteral("QTDCREATE")},
                                {QStringLiteral("Nome do Script"), QStringLiteral("Data"), QStringLiteral("Tab.")});
    edtQtdScripts->setText(QString::number(cdsScripts->RecordCount()));
    const int tabelas = dmConexao->SQLConexao
                            .selectValue(QStringLiteral("Select count(rdb$relation_name) as QtdTab from rdb$relations  where rdb$system_Flag = 0"))
                            .toInt();
    edtQtdTab->setText(QString::number(tabelas - 1) + QStringLiteral(" Tabelas"));
}

void TfrmConfigSistema::grdScriptsDblClick()
{
    const int linha = grdScripts->currentIndex().row();
    if (linha < 0 || linha >= cdsScripts->RecordCount()) return;
    // Grid rows count from 0 and records from 1: row 0 is record 1. The dataset must stand on the
    // clicked row, since Delete removes the current record.
    cdsScripts->SetRecNo(linha + 1);
    const QString nome = cdsScripts->Value(QStringLiteral("NOME")).toString();
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Excluir Script ") + nome + QStringLiteral(" ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    try {
        cdsScripts->Delete();
        cdsScripts->ApplyUpdates(0);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
    // Rereads in both cases: after an error, a row removed in the dataset comes back if the
    // database still has it.
    abreScripts();
}

void TfrmConfigSistema::btnAtualizaClick()
{
    cdsAbertos->EmptyDataSet();
    int n = 0;
    for (QWidget* w : TfrmCustomBase::FormsDaTela()) {
        cdsAbertos->Append();
        // Numbers the windows in the order in which FormsDaTela returns them; the sort at the end
        // may show them otherwise.
        cdsAbertos->SetValue(QStringLiteral("Ordem"), ++n);
        cdsAbertos->SetValue(QStringLiteral("NomeForm"), w->objectName());
        cdsAbertos->SetValue(QStringLiteral("Caption"), w->windowTitle());
        cdsAbertos->Post();
    }
    cdsAbertos->MergeChangeLog();
    chkOrdemClick();
}

void TfrmConfigSistema::chkOrdemClick()
{
    cdsAbertos->SortBy(chkOrdem->isChecked() ? QStringLiteral("Ordem") : QStringLiteral("NomeForm"));
}
