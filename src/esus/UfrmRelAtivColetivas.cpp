/*
 * Turns the filters of a form into a grouped, landscape report of collective activity sheets. The
 * constructor builds the controls, defines the report bands and loads the check lists. Printing
 * then checks the dates, assembles one SQL text with its parameter list, sorts and groups the rows
 * and passes them on under fixed column names. A combo box with tickable rows supplies the code
 * lists for themes, audience and practices. The placeholders are positional, so each piece of SQL
 * has to add its parameters in the same order as its text.
 */
#include "UfrmRelAtivColetivas.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UContagemEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "URelCadastro.h"
#include "UffmRelatorio.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelAtivColetivas);

// ------------------------------------------------------------ TComboMarcavel

TComboMarcavel::TComboMarcavel(QWidget* parent) : QComboBox(parent), m_modelo(new QStandardItemModel(this))
{
    setModel(m_modelo);
    setMaxVisibleItems(15);
    // lineEdit() is null until the combo is editable, so this has to come first. The read-only
    // edit can then show a joined text that matches no single row, without letting the user type.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    // Two filters are needed: mouse events arrive at the view's viewport, key presses at the view
    // itself. Giving the combo another view later would lose both.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    atualizaTexto();
}

void TComboMarcavel::Acrescenta(const QString& texto, int codigo)
{
    auto* item = new QStandardItem(texto);
    // The code travels in Qt::UserRole, where Marca and CodigosMarcados read it back; the row
    // number has no meaning outside the combo.
    item->setData(codigo, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // An item without a value in this role is drawn with no check box, so the unticked state is
    // set explicitly.
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_modelo->appendRow(item);
    atualizaTexto();
}

// Sets the tick on each row that carries the code. An unknown code changes no row.
void TComboMarcavel::Marca(int codigo, bool marcado)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i)->data(Qt::UserRole).toInt() == codigo)
            m_modelo->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    atualizaTexto();
}

// Joins the ticked codes in row order without spaces: rows with codes 1 and 4 ticked give "1,4".
// With nothing ticked the result is empty, which MontaConsulta takes as no filter.
QString TComboMarcavel::CodigosMarcados() const
{
    QStringList c;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i)->checkState() == Qt::Checked) c << m_modelo->item(i)->data(Qt::UserRole).toString();
    return c.join(QLatin1Char(','));
}

// Ignores one close request while the flag is set and clears it at once, so the request after that
// closes the list as usual.
void TComboMarcavel::hidePopup()
{
    if (m_mantemAberto) {
        m_mantemAberto = false;
        return;
    }
    QComboBox::hidePopup();
}

bool TComboMarcavel::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the release from the combo's own handling, which would choose the row
    // and close the list. A click below the last row yields row -1, which inverte ignores.
    if (o == view()->viewport() && e->type() == QEvent::MouseButtonRelease) {
        inverte(view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row());
        m_mantemAberto = true;
        return true;
    }
    // Space does from the keyboard what a click does with the mouse, on the view's current row.
    if (o == view() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        inverte(view()->currentIndex().row());
        return true;
    }
    return QComboBox::eventFilter(o, e);
}

void TComboMarcavel::inverte(int linha)
{
    // item() returns null for a row outside the model, including the -1 of an invalid index, so
    // callers need not check.
    QStandardItem* item = m_modelo->item(linha);
    if (!item) return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    atualizaTexto();
}

void TComboMarcavel::atualizaTexto()
{
    QStringList t;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i)->checkState() == Qt::Checked) t << m_modelo->item(i)->text();
    // Qt can make the first row added to an empty combo current, so the index is reset each time.
    // This has to precede setText, because changing the index of an editable combo rewrites its
    // text.
    setCurrentIndex(-1);
    lineEdit()->setText(t.join(QStringLiteral(", ")));
}

// ------------------------------------------------------ TfrmRelAtivColetivas

namespace {

using namespace ContagemEsus;

const char* const kPrefixo = "Verifique as informações abaixo: \r\n\r\n- ";

// These names, the enum below and the select list in MontaConsulta describe the same twelve
// columns in the same order. A column added or moved in one has to be changed in all three, or
// sorting, grouping and printing read the wrong value.
const char* const kColunas[] = {"COD_ATIV_COLETIVA", "DT_ATIVIDADE", "COD_UNIDADE", "NOME_UNIDADE", "COD_PROF_RESP_ATIV",
                                "NOME_PROF", "TURNO", "COD_TIPO_ATIV_COLETIVA", "TP_ATIV_COLETIVA", "NOME_EQUIPE",
                                "COD_EQUIPE", "QTDE_PARTICIPANTES"};
enum { cCod, cData, cCodUnid, cNomeUnid, cCodProf, cNomeProf, cTurno, cCodTipo, cTipo, cNomeEquipe, cCodEquipe, cQtde };

// The position gives the activity code: entry 0 is type 1, shown as "01 - Reunião de Equipe".
// Reordering the list would change what the filter selects. The case expression in MontaConsulta
// repeats the same texts for the printed column.
const char* const kAtividades[] = {"Reunião de Equipe", "Reunião com outras Equipes de Saúde",
                                   "Reunião Intersetorial/Conselho Local de Saúde/Controle. Social", "Educação em saúde",
                                   "Atendimento em Grupo", "Avaliação / Procedimento Coletivo", "Mobilização Social"};

struct TItem {
    const char* texto;
    int codigo;
    // Marks an entry that carrega offers only when the 2.1 switch is on. The default lets the
    // other entries give just text and code.
    bool soVersao21 = false;
};
const TItem kTemasReuniao[] = {{"Questões Administrativas ou Funcionamento", 1}, {"Processo de Trabalho", 2},
                               {"Diagnóstico do Território ou Monitoramento do Território", 3},
                               {"Planejamento ou Monitoramento das Ações da Equipe", 4},
                               {"Discussão de Caso ou Projeto Terapêutico Singular", 5}, {"Educação Permanente", 6},
                               {"Outros", 7}};
// The codes are written out because they are not row numbers: here 10 is followed by 12.
const TItem kPublicoAlvo[] = {{"Comunidade em Geral", 1}, {"Criança 0 a 3 Anos", 2}, {"Criança 4 a 5 Anos", 3},
                              {"Criança 6 a 11 Anos", 4}, {"Adolescente", 5}, {"Mulher", 6}, {"Gestante", 7}, {"Homem", 8},
                              {"Familiares", 9}, {"Idoso", 10}, {"Pessoas com Doenças Crônicas", 12},
                              {"Usuário de Tabaco", 13}, {"Usuário de Alcool", 14}, {"Usuário de Outras Drogas", 15},
                              {"Portador com Sofrimento ou Transtorno Mental", 16}, {"Profissional de Educação", 17},
                              {"Outros", 18}};
// This list and kPraticasSaude share one numbering, 1 to 30 without overlap, and both are filtered
// on cod_praticas. A code such as 2, absent here, is found in the other list. A new entry in
// either must not reuse a number from the other.
const TItem kTemasSaude[] = {{"Alimentação Saudável", 1}, {"Autocuidado de Pessoas com Doenças Crônicas", 4},
                             {"Cidadania e Direitos Humanos", 5}, {"Saúde do Trabalhador", 6},
                             {"Dependência Quimíca Tabaco Alcool e Outras Drogas", 7},
                             {"Envelhecimento Climatério Andropausa etc", 8}, {"Plantas Medicinais Fitoterapia", 10},
                             {"Prevenção da Violência e Promoção da Cultura da Paz", 13}, {"Saúde Ambiental", 14},
                             {"Saúde Bucal", 15}, {"Saúde Mental", 16}, {"Saúde Sexual e Reprodutiva", 17},
                             {"Semana Saúde na Escola", 18}, {"Agravos Negligenciados", 19}, {"Outros", 21},
                             {"Ações de Combate ao Aedes Aegypti", 29, true}};
const TItem kPraticasSaude[] = {{"Aplicação Tópica de Flúor", 2}, {"Saúde Ocular", 3},
                                {"Escovação Dental Supervisionada", 9}, {"Práticas Corporais ou Atividade Física", 11},
                                {"Práticas Corporais e Mentais em PIC", 12}, {"Antropometria", 20}, {"Saúde Auditiva", 22},
                                {"Desenvolvimento da Linguagem", 23}, {"Verificação da Situação Vacinal", 24},
                                {"PNCT Sessão 1", 25}, {"PNCT Sessão 2", 26}, {"PNCT Sessão 3", 27}, {"PNCT Sessão 4", 28},
                                {"Outro Procedimento Coletivo", 30, true}};

// The position equals the button id in rgAgrupar, whose captions are read from this table. A -1
// means that no column applies, as for "Sem Quebra" or for the date, which has no separate code.
const TGrupoContagem kGrupos[] = {{"Sem Quebra", -1, "", -1, -1},
                          {"Data do Atend.", cData, "Data Atendimento: ", -1, cData},
                          {"Unidade", cNomeUnid, "Unidade: ", cCodUnid, cNomeUnid},
                          {"Profissional", cNomeProf, "Profissional: ", cCodProf, cNomeProf},
                          {"Equipe", cNomeEquipe, "Equipe: ", cCodEquipe, cNomeEquipe}};
// One column for each rgOrdem button, in the order of the captions typed in the constructor.
// Unlike kGrupos there is no neutral first entry, so index 0 already sorts by date.
const int kOrdens[] = {cData, cNomeUnid, cNomeProf, cNomeEquipe};

void avisoPrefixado(const QString& texto) { Aviso(S(kPrefixo) + texto); }

TComboMarcavel* lista(QWidget* dono, QGridLayout* g, int linha, const QString& rotulo, const char* nome)
{
    auto* c = new TComboMarcavel(dono);
    c->setObjectName(QString::fromLatin1(nome));
    // The ampersand marks the shortcut letter of the label and does not belong in the accessible
    // name. The shortcut itself works through setBuddy, which sends the focus to the combo.
    c->setAccessibleName(QString(rotulo).remove(QLatin1Char('&')));
    auto* l = new QLabel(rotulo, dono);
    l->setBuddy(c);
    g->addWidget(l, linha, 0);
    g->addWidget(c, linha, 1);
    return c;
}

void carrega(TComboMarcavel* c, const TItem* itens, int n, bool versao21)
{
    // Clearing first avoids duplicate rows when the lists are loaded again, and it also discards
    // the ticks made so far.
    c->clear();
    for (int i = 0; i < n; ++i)
        if (!itens[i].soVersao21 || versao21) c->Acrescenta(S(itens[i].texto), itens[i].codigo);
}

} // namespace

TfrmRelAtivColetivas::TfrmRelAtivColetivas(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmRelAtivColetivas"));
    setWindowTitle(QStringLiteral("Quantidade de Fichas de Atividades Coletivas"));
    // These filter records are created without a Qt parent, so the destructor has to delete them.
    // They hold the settings of a filter together with pointers to its check box, edit and button.
    unidade = new RelCadastro::TFiltroLista;
    profissional = new RelCadastro::TFiltroLista;
    participante = new RelCadastro::TFiltroLista;
    equipe = new RelCadastro::TFiltroLista;
    microarea = new RelCadastro::TFiltroLista;

    QGroupBox* cxPeriodo = Periodo(this, S("  Período de Atendimento "), dteDataInicial, dteDataFinal);
    auto* cxTurno = new QGroupBox(QStringLiteral(" Turno"), this);
    auto* lt = new QHBoxLayout(cxTurno);
    chkTurnoManha = Marcada(cxTurno, lt, S("Manhã"), "chkTurnoManha");
    chkTurnoTarde = Marcada(cxTurno, lt, QStringLiteral("Tarde"), "chkTurnoTarde");
    chkTurnoNoite = Marcada(cxTurno, lt, QStringLiteral("Noite"), "chkTurnoNoite");

    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    auto* ls = new QGridLayout(cxSelecao);
    FiltroUnidade(cxSelecao, ls, 0, *unidade);
    FiltroProfissional(cxSelecao, ls, 1, *profissional);
    participante->titulo = QStringLiteral("Participantes");
    participante->sql = QStringLiteral("select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa "
                                       "where pa.ATIVO = 'S' order by pa.NOME_PACIENTES");
    participante->tituloNome = QStringLiteral("Nome do Paciente");
    participante->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 2, *participante, "chkPaciente", QStringLiteral("Participante:"),
                            "edtParticipante", "btnPesqParticipante");
    equipe->titulo = QStringLiteral("Equipe");
    // The inner join with ups leaves teams without a matching unit out of the pick list, and
    // inactive teams are left out too.
    equipe->sql = QStringLiteral("select eq.cod as Cod, eq.descricao as Nome from equipe eq join ups u on (u.cod = eq.unidade) "
                                 "where eq.ativo = 'S'");
    equipe->tituloNome = S("Descrição da Equipe");
    equipe->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 3, *equipe, "chkEquipe", QStringLiteral("Equipe:"), "edtEquipe", "btnPesqEquipe");
    microarea->titulo = S("Microárea");
    microarea->sql = QStringLiteral("select cod as Cod, descricao as Nome from microarea");
    microarea->tituloNome = S("Descrição Microárea");
    microarea->larguraNome = 270;
    RelCadastro::CriaFiltro(cxSelecao, ls, 4, *microarea, "chkMicroarea", S("Microárea:"), "edtMicroarea",
                            "btnPesqMicroarea");
    // Has to come after the five filters are built, since it uses their check, edit and botao
    // pointers. Unticking empties the edit, so no codes stay behind in a filter that is switched
    // off. The lambda copies the edit pointer because f ends with the loop.
    for (RelCadastro::TFiltroLista* f : {unidade, profissional, participante, equipe, microarea}) {
        connect(f->check, &QCheckBox::toggled, f->edit, [e = f->edit](bool marcado) {
            if (!marcado) e->clear();
        });
        connect(f->check, &QCheckBox::toggled, f->botao, &QWidget::setEnabled);
    }

    auto* cxLocal = new QGroupBox(QStringLiteral(" Local de Atividade"), this);
    auto* ll = new QGridLayout(cxLocal);
    rbAtivUnid = new QRadioButton(QStringLiteral("Unidade:"), cxLocal);
    rbAtivUnid->setObjectName(QStringLiteral("rbAtivUnid"));
    edtAtivUnid = new QLineEdit(cxLocal);
    edtAtivUnid->setObjectName(QStringLiteral("edtAtivUnid"));
    edtAtivUnid->setAccessibleName(QStringLiteral("Unidade da atividade"));
    ListaCodigos::Prepara(edtAtivUnid, true);
    btnPesqAtivUnid = new QToolButton(cxLocal);
    btnPesqAtivUnid->setObjectName(QStringLiteral("btnPesqAtivUnid"));
    btnPesqAtivUnid->setText(QStringLiteral("..."));
    rbAtivInep = new QRadioButton(S("Nº INEP:"), cxLocal);
    rbAtivInep->setObjectName(QStringLiteral("rbAtivInep"));
    edtAtivInep = new QLineEdit(cxLocal);
    edtAtivInep->setObjectName(QStringLiteral("edtAtivInep"));
    edtAtivInep->setAccessibleName(S("Nº INEP"));
    // Admits digits or an empty text but sets no limit on the length, so MontaConsulta still has
    // to check that the number converts.
    edtAtivInep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtAtivInep));
    rbAtivOutra = new QRadioButton(QStringLiteral("Outra Localidade"), cxLocal);
    rbAtivOutra->setObjectName(QStringLiteral("rbAtivOutra"));
    ll->addWidget(rbAtivUnid, 0, 0);
    ll->addWidget(edtAtivUnid, 0, 1);
    ll->addWidget(btnPesqAtivUnid, 0, 2);
    ll->addWidget(rbAtivInep, 1, 0);
    ll->addWidget(edtAtivInep, 1, 1);
    ll->addWidget(rbAtivOutra, 2, 0);
    // The three buttons share a parent, so Qt keeps at most one of them checked. None is checked
    // at the start, which means no filter on the place until the user picks one.
    for (QRadioButton* r : {rbAtivUnid, rbAtivInep, rbAtivOutra}) connect(r, &QRadioButton::clicked, this, [this] { rbAtivClick(); });
    connect(btnPesqAtivUnid, &QToolButton::clicked, this, [this] {
        if (!rbAtivUnid->isChecked()) return;
        // The search reuses the title and query of the unit filter through a copy, so that the
        // result goes to edtAtivUnid and the real unit filter stays untouched. A local check box,
        // already ticked, takes the place of the filter's own. Both the copy and the box end with
        // this lambda, so Pesquisa may use them only during the call.
        RelCadastro::TFiltroLista f = *unidade;
        QCheckBox marcado;
        marcado.setChecked(true);
        f.check = &marcado;
        f.edit = edtAtivUnid;
        RelCadastro::Pesquisa(f);
    });

    auto* cxListas = new QGroupBox(this);
    auto* lg = new QGridLayout(cxListas);
    cbbAtividades = new QComboBox(cxListas);
    cbbAtividades->setObjectName(QStringLiteral("cbbAtividades"));
    for (int i = 0; i < int(std::size(kAtividades)); ++i)
        cbbAtividades->addItem(QStringLiteral("%1 - ").arg(i + 1, 2, 10, QLatin1Char('0')) + S(kAtividades[i]));
    // Adding the first item makes it current, so the index is reset; -1 stands for no activity
    // filter. The event filter lets the user get back to that state with Delete.
    cbbAtividades->setCurrentIndex(-1);
    cbbAtividades->installEventFilter(this);
    auto* la = new QLabel(QStringLiteral("Atividade"), cxListas);
    la->setBuddy(cbbAtividades);
    lg->addWidget(la, 0, 0);
    lg->addWidget(cbbAtividades, 0, 1);
    chkcompTemasReuniao = lista(cxListas, lg, 1, S("Temas para &Reunião:"), "chkcompTemasReuniao");
    chkcompPublicoAlvo = lista(cxListas, lg, 2, S("&Público Alvo:"), "chkcompPublicoAlvo");
    chkcompTemasSaude = lista(cxListas, lg, 3, S("Temas para &Saúde:"), "chkcompTemasSaude");
    chkcompPraticasSaude = lista(cxListas, lg, 4, S("P&ráticas em Saúde:"), "chkcompPraticasSaude");

    // These captions have to stay in step with kOrdens, which is indexed by the button id. The
    // group captions need no such care, as they come from kGrupos.
    QStringList ordens{S("Data do Atend."), QStringLiteral("Unidade"), QStringLiteral("Profissional"), QStringLiteral("Equipe")};
    QStringList grupos;
    for (const TGrupoContagem& g : kGrupos) grupos << S(g.item);
    QGroupBox* cxOrdem = nullptr;
    rgOrdem = Radios(this, cxOrdem, QStringLiteral("  Ordenar por  "), ordens, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    rgAgrupar = Radios(this, cxAgrupar, QStringLiteral("  Agrupar por  "), grupos, "rgAgrupar", 1);

    // The cast is unchecked and relies on the base form having a vertical layout. Inserting at
    // positions 0 to 3 puts these rows above whatever the base form has already placed there.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(cxPeriodo);
    linha1->addWidget(cxTurno);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(cxLocal);
    linha2->addWidget(cxListas);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(cxOrdem);
    linha3->addWidget(cxAgrupar);
    lay->insertLayout(0, linha1);
    lay->insertWidget(1, cxSelecao);
    lay->insertLayout(2, linha2);
    lay->insertLayout(3, linha3);

    sdsPrefeitura = Prefeitura(this);
    // Called here and not in FormShow, because it adds labels, fields and a group to the report on
    // each run.
    montaRelatorio();
    CarregaListas();
    rbAtivClick();
}

TfrmRelAtivColetivas::~TfrmRelAtivColetivas()
{
    // Qt deletes the child widgets of the form later, in the base destructor. The lambdas
    // connected in the constructor hold edit pointers and not these records, so they do not depend
    // on them.
    delete unidade;
    delete profissional;
    delete participante;
    delete equipe;
    delete microarea;
}

void TfrmRelAtivColetivas::FormShow(QObject*)
{
    // The base form's show is not run here: the lists and switches are set
    // up from the database's interface version.
    for (RelCadastro::TFiltroLista* f : {unidade, profissional, participante, equipe, microarea}) {
        f->edit->setEnabled(f->check->isChecked());
        f->botao->setEnabled(f->check->isChecked());
    }
    // Each showing reads the version again and rebuilds the four lists, so ticks from an earlier
    // showing are gone.
    CarregaListas();
    edtAtivUnid->setEnabled(false);
    edtAtivInep->setEnabled(false);
    btnPesqAtivUnid->setEnabled(false);
    rbAtivClick();
}

void TfrmRelAtivColetivas::CarregaListas()
{
    // Starting from false means that a closed connection or an empty config table gives the
    // shorter lists, without codes 29 and 30.
    m_versao21 = false;
    if (dmConexao && dmConexao->SQLConexao.isOpen()) {
        const auto r = dmConexao->SQLConexao.select(QStringLiteral("select first 1 integracao_esus_versao_api from config"));
        const QString v = r.isEmpty() ? QString() : r.front().value(0).toString().trimmed();
        // An exact text comparison: "2.1" and "2.2" turn the switch on, while "2.0", "3.0" or an
        // empty value leave it off.
        m_versao21 = v == QLatin1String("2.1") || v == QLatin1String("2.2");
    }
    carrega(chkcompTemasReuniao, kTemasReuniao, int(std::size(kTemasReuniao)), m_versao21);
    carrega(chkcompPublicoAlvo, kPublicoAlvo, int(std::size(kPublicoAlvo)), m_versao21);
    carrega(chkcompTemasSaude, kTemasSaude, int(std::size(kTemasSaude)), m_versao21);
    carrega(chkcompPraticasSaude, kPraticasSaude, int(std::size(kPraticasSaude)), m_versao21);
}

// Enables the input that belongs to the checked button. Text in a disabled input is kept, and does
// no harm because MontaConsulta looks at the button before it reads the text.
void TfrmRelAtivColetivas::rbAtivClick()
{
    edtAtivUnid->setEnabled(rbAtivUnid->isChecked());
    btnPesqAtivUnid->setEnabled(rbAtivUnid->isChecked());
    edtAtivInep->setEnabled(rbAtivInep->isChecked());
}

bool TfrmRelAtivColetivas::eventFilter(QObject* o, QEvent* e)
{
    // A combo that is not editable has no key for going back to no selection, so Delete does it
    // here. Other events go on to the base form, which keeps its own filtering intact.
    if (o == cbbAtividades && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        cbbAtividades->setCurrentIndex(-1);
        return true;
    }
    return TfrmSelRelBase::eventFilter(o, e);
}

void TfrmRelAtivColetivas::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    r.Page.Orientation = TPageOrientation::Landscape;
    TReportBand& ph = r.PageHeader(10);
    ph.Font.Bold = true;
    // Each label has the same left edge and width as its field in the data band below, up to the
    // right edge at 250 + 27 = 277. Moving a column means changing both lines.
    ph.AddLabel(0, 0, 22, 8, S("Cód. Atividade")).right().memo();
    ph.AddLabel(24, 0, 24, 8, QStringLiteral("Data da Atividade")).memo();
    ph.AddLabel(50, 0, 16, 8, QStringLiteral("Unidade")).right();
    ph.AddLabel(68, 0, 80, 8, S("Profissional Responsável pela Atividade"));
    ph.AddLabel(150, 0, 16, 8, QStringLiteral("Turno"));
    ph.AddLabel(168, 0, 80, 8, QStringLiteral("Atividade"));
    ph.AddLabel(250, 0, 27, 8, QStringLiteral("Quantidade de Participantes")).right().memo();
    ph.AddHLine(9);
    // The group breaks when the value of GRUPO changes from one row to the next, so the rows have
    // to arrive already sorted by group; Linhas sees to that through OrdenaEAgrupa. CABECALHO
    // carries the ready-made heading text.
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 277, 5, QStringLiteral("CABECALHO")).bold().underline();
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    d.AddField(0, 0, 22, 4, QStringLiteral("COD_ATIV_COLETIVA")).right();
    d.AddField(24, 0, 24, 4, QStringLiteral("DT_ATIVIDADE")).format(TReportFormat::Date());
    d.AddField(50, 0, 16, 4, QStringLiteral("COD_UNIDADE")).right();
    d.AddField(68, 0, 80, 4, QStringLiteral("NOME_PROF"));
    d.AddField(150, 0, 16, 4, QStringLiteral("TURNO"));
    d.AddField(168, 0, 80, 4, QStringLiteral("TP_ATIV_COLETIVA"));
    d.AddField(250, 0, 27, 4, QStringLiteral("QTDE_PARTICIPANTES")).right();
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    // Counts the rows of the group, that is sheets and not participants. The field ends at 177 +
    // 100 = 277, level with the last column.
    rod.AddCount(177, 0.5, 100, 5).prefix(QStringLiteral("Quantidade: ")).format(TReportFormat::Thousands(0)).right().bold();
}

bool TfrmRelAtivColetivas::ValidaFiltros()
{
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    // Has to come first, since the comparisons below mean nothing with an invalid date.
    if (!ini.isValid() || !fim.isValid()) {
        avisoPrefixado(S("Informe o período"));
        return false;
    }
    // Today comes from the server, so a wrong clock on the workstation does not shift the limit.
    // Today itself is allowed.
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    if (ini > hoje || fim > hoje) {
        avisoPrefixado(S("A data inicial e/ou final informada não podem ser posteriores a data atual"));
        dteDataInicial->setFocus();
        return false;
    }
    // Equal dates pass, which gives a report of a single day.
    if (fim < ini) {
        avisoPrefixado(S("A data inicial não pode ser posterior a data final"));
        dteDataInicial->setFocus();
        return false;
    }
    return true;
}

// Fills sql and params side by side. When it returns false a filter was refused and both are only
// partly built, so they must not be run.
bool TfrmRelAtivColetivas::MontaConsulta(QString& sql, QVariantList& params)
{
    // The condition on the responsible professional means that a sheet without one does not
    // appear, and a sheet with two gives two rows. Unit and team are left joined and may be
    // missing. count(acpa.cod_paciente) skips nulls, so a sheet without participants shows 0
    // instead of 1.
    sql = QStringLiteral(
        "select ac.cod as cod_ativ_coletiva, ac.dt_atividade, ac.cod_unidade, u.razao as nome_unidade, "
        "acpr.cod_profissional as cod_prof_resp_ativ, f.nome as nome_prof, "
        "cast(case ac.turno when 'M' then 'Manhã' when 'T' then 'Tarde' when 'N' then 'Noite' else '' end as varchar(10)) as turno, "
        "ac.cod_tipo_ativ_coletiva, cast(case ac.cod_tipo_ativ_coletiva when 1 then 'Reunião de Equipe' "
        "when 2 then 'Reunião com outras Equipes de Saúde' "
        "when 3 then 'Reunião Intersetorial/Conselho Local de Saúde/Controle. Social' when 4 then 'Educação em saúde' "
        "when 5 then 'Atendimento em Grupo' when 6 then 'Avaliação / Procedimento Coletivo' when 7 then 'Mobilização Social' "
        "else 'Não Possui' end as varchar(70)) as tp_ativ_coletiva, e.descricao as nome_equipe, ac.cod_equipe, "
        "count(acpa.cod_paciente) as qtde_participantes "
        "from ativ_coletiva ac "
        "left join ativ_coletiva_profissional acpr on acpr.cod_ativ_coletiva = ac.cod "
        "left join ativ_coletiva_participante acpa on acpa.cod_ativ_coletiva = ac.cod "
        "inner join funcionarios f on f.cod = acpr.cod_profissional "
        "left join ups u on u.cod = ac.cod_unidade "
        "left join equipe e on e.cod = ac.cod_equipe "
        "where acpr.resp_ativ_coletiva = 'S' and ac.dt_atividade between cast(? as date) and cast(? as date)");
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    const auto simNao = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // A ticked shift makes its line true for all rows; an unticked one removes the rows of that
    // shift. With only "Manhã" ticked, 'T' and 'N' are dropped. A null shift fails any comparison
    // and passes only when all three are ticked.
    sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or ac.turno <> 'M')"
                          " and (cast(? as char(1)) = 'S' or ac.turno <> 'T')"
                          " and (cast(? as char(1)) = 'S' or ac.turno <> 'N')");
    params << simNao(chkTurnoManha) << simNao(chkTurnoTarde) << simNao(chkTurnoNoite);
    for (RelCadastro::TFiltroLista* f : {unidade, profissional, participante, equipe, microarea})
        f->edit->setText(f->edit->text().trimmed());
    struct TLista {
        RelCadastro::TFiltroLista* f;
        const char* nome;
        const char* campo;
    };
    const TLista listas[] = {{unidade, "Unidade", "ac.cod_unidade"},
                             {profissional, "Profissional", "acpr.cod_profissional"},
                             {participante, "Participante", "acpa.cod_paciente"},
                             {equipe, "Equipe", "ac.cod_equipe"}};
    bool ok = true;
    // The check after each call stops at the first refused filter, before its text gets into the
    // SQL.
    for (const TLista& l : listas) {
        const QString texto = ListaDoFiltro(*l.f, S(l.nome), ok);
        if (!ok) return false;
        sql += Condicao(S(l.campo), texto, params);
    }
    // The micro-area is not a column of the sheet, so it is handled outside the loop and tested
    // through the participants.
    const QString micro = ListaDoFiltro(*microarea, S("Microárea"), ok);
    if (!ok) return false;
    sql += MoraNaMicroarea(QStringLiteral("acpa.cod_paciente"), micro, params);
    if (rbAtivUnid->isChecked() && !edtAtivUnid->text().trimmed().isEmpty()) {
        // Accepts digits, commas, hyphens and spaces with at least one digit among them: "12, 15"
        // passes, while "," or " - " is refused. An empty text does not get this far and sets no
        // filter.
        static const QRegularExpression codigos(QStringLiteral("^[0-9,\\- ]*[0-9][0-9,\\- ]*$"));
        if (!codigos.match(edtAtivUnid->text()).hasMatch()) {
            avisoPrefixado(S("O filtro \"Local de Atividade\" aceita apenas códigos separados por vírgula."));
            return false;
        }
        sql += Condicao(QStringLiteral("ac.local_cod_unidade"), edtAtivUnid->text(), params);
    }
    if (rbAtivInep->isChecked()) {
        // An empty or non-numeric number, or one beyond the 32-bit range, sets no filter.
        bool numero = false;
        const int inep = edtAtivInep->text().trimmed().toInt(&numero);
        if (numero && inep != -1) {
            sql += QStringLiteral(" and ac.local_inep = cast(? as bigint)");
            params << inep;
        }
    }
    if (rbAtivOutra->isChecked()) sql += QStringLiteral(" and ac.local_outra_localidade is not null");
    struct TRelacao {
        TComboMarcavel* c;
        const char* tabela;
        const char* campo;
    };
    const TRelacao relacoes[] = {{chkcompTemasReuniao, "ativ_coletiva_tema_reuniao", "cod_tema_reuniao"},
                                 {chkcompPublicoAlvo, "ativ_coletiva_publico_alvo", "cod_publico_alvo"},
                                 {chkcompTemasSaude, "ativ_coletiva_praticas", "cod_praticas"},
                                 {chkcompPraticasSaude, "ativ_coletiva_praticas", "cod_praticas"}};
    // Exists is used instead of a join, because a join would repeat the participant rows and
    // inflate their count. Each list with ticks adds its own condition, so one tick under health
    // themes and one under practices ask for two different rows of ativ_coletiva_praticas on the
    // same sheet.
    for (const TRelacao& r : relacoes) {
        const QString codigos = r.c->CodigosMarcados();
        if (codigos.isEmpty()) continue;
        sql += QStringLiteral(" and exists (select 1 from ") + QString::fromLatin1(r.tabela)
            + QStringLiteral(" t where t.cod_ativ_coletiva = ac.cod")
            + Condicao(QStringLiteral("t.") + QString::fromLatin1(r.campo), codigos, params) + QLatin1Char(')');
    }
    if (cbbAtividades->currentIndex() >= 0) {
        sql += QStringLiteral(" and ac.cod_tipo_ativ_coletiva = cast(? as bigint)");
        // The index starts at 0 and the codes at 1: "04 - Educação em saúde" sits at index 3 and
        // filters on 4.
        params << cbbAtividades->currentIndex() + 1;
    }
    // Positions 1 to 11 are the plain columns and 12 is the count. A column added before the count
    // needs its number here too. The clause has to follow the last condition, so further filters
    // go above it.
    sql += QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11");
    return true;
}

// An empty result can mean a refused filter or a period without sheets; recusado tells the caller
// which.
QVector<QVariantList> TfrmRelAtivColetivas::Linhas(bool* recusado)
{
    QVector<QVariantList> linhas;
    if (!Consulta([this](QString& sql, QVariantList& params) { return MontaConsulta(sql, params); }, windowTitle(), linhas,
                  recusado))
        return linhas;
    // With no button checked, checkedId() is -1 and qBound turns it into 0: no grouping, and
    // sorting by date. The upper bound keeps an id beyond the tables from reading past their end.
    OrdenaEAgrupa(linhas, kGrupos[qBound(0, rgAgrupar->checkedId(), int(std::size(kGrupos)) - 1)],
                  kOrdens[qBound(0, rgOrdem->checkedId(), int(std::size(kOrdens)) - 1)]);
    return linhas;
}

void TfrmRelAtivColetivas::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    bool recusado = false;
    const QVector<QVariantList> linhas = Linhas(&recusado);
    // Leaves without the "nothing to print" message, which is meant for a query that ran and found
    // no rows.
    if (recusado) return;
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S(kPrefixo) + S("Nada para imprimir no período selecionado"));
        return;
    }
    // The test <= 0 covers both "Sem Quebra" and no button checked, in line with the qBound in
    // Linhas. It is set on each printing because the report object is reused, and only the header
    // is hidden, so the count in the footer stays.
    const bool semQuebra = rgAgrupar->checkedId() <= 0;
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) g->Header().Visible = !semQuebra;
    QStringList campos;
    for (const char* c : kColunas) campos << QString::fromLatin1(c);
    // The select delivers twelve values a row; these two names stand for the group key and heading
    // that come after them, and they have to match the names used in montaRelatorio.
    campos << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    Imprime(ffmRelorioPadrao1, sdsPrefeitura, S("Relatório de Atividades Coletivas"), dteDataInicial, dteDataFinal,
            campos, linhas);
}
