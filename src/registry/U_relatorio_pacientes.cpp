/*
 * Runs the patient report, from the selection window to the printed pages. montaTela builds the
 * window, eventFilter guards typing and tidies the fields on exit, and FormShow fills the
 * professions. On print, bt_okClick picks one of four Imprime methods by detail and break; each
 * creates one of two layouts, depending on the medicine option, and calls imprime. There MontaSQL
 * joins the filter methods into one statement with positional parameters, and RelatorioSelect runs
 * it into the layout. The ids of the radio groups are the contract between the window and the SQL.
 */
#include "U_relatorio_pacientes.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "U_rel_paciente.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralSQL.h"
#include "UFuncaoGeralUtil.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"
#include "URelatorioSelect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_paciente);

namespace {
// Whole-year age as the queries compute it.
const char* const kIdade = "cast(trunc((current_date - p.NASC_PACIENTES) / 365) as smallint)";
} // namespace

Tfrm_relatorio_paciente::Tfrm_relatorio_paciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_paciente"));
    setWindowTitle(QStringLiteral("Relatório de Pacientes"));
    montaTela();
}

// Fills a box with exclusive radio buttons whose id is their index in itens, which is what
// checkedId returns later. Cells are filled row by row: with two columns, item 5 lands in row 2,
// column 1. The list must not be empty and colunas must be above zero.
QButtonGroup* Tfrm_relatorio_paciente::radios(QGroupBox* caixa, const QStringList& itens, int colunas)
{
    auto* g = new QButtonGroup(caixa);
    auto* l = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        g->addButton(r, i);
        l->addWidget(r, i / colunas, i % colunas);
    }
    // With the first button checked from the start, an exclusive group always has an answer, and
    // index 0 is the default choice.
    g->button(0)->setChecked(true);
    return g;
}

void Tfrm_relatorio_paciente::montaTela()
{
    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* gs = new QGridLayout(selecao);
    int linha = 0;
    // Creates one filter row: tick, field and, when bt is not null, a search button. The widgets
    // are stored in the members through the reference parameters, and linha advances by one on
    // each call, so the order of the calls is the order on the screen.
    auto filtro = [&](QCheckBox*& ck, const char* nomeCk, const QString& texto, QLineEdit*& edt, const char* nomeEdt,
                      QToolButton** bt, const char* nomeBt) {
        ck = botao<QCheckBox>(this, nomeCk, texto);
        edt = componente<QLineEdit>(this, nomeEdt);
        edt->setEnabled(false);
        edt->installEventFilter(this);
        gs->addWidget(ck, linha, 0);
        gs->addWidget(edt, linha, 1);
        // The button takes no focus, so a click on it leaves the cursor in the field and does not
        // set off the focus-out handling of eventFilter.
        if (bt) {
            *bt = botao<QToolButton>(this, nomeBt, QStringLiteral("..."));
            (*bt)->setFocusPolicy(Qt::NoFocus);
            gs->addWidget(*bt, linha, 2);
        }
        // The connection outlives this call, so it keeps copies of the two pointers. Using toggled
        // makes the field follow the tick even when code changes it.
        QLineEdit* e = edt;
        QCheckBox* c = ck;
        connect(ck, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
        ++linha;
    };
    filtro(ck_paciente, "ck_paciente", QStringLiteral("Paciente:"), edt_paciente, "edt_paciente", &spbtnPesqPac, "spbtnPesqPac");
    filtro(ck_cartao, "ck_cartao", QStringLiteral("Cartão SUS:"), edt_cartao, "edt_cartao", &spbtnPesqSUS, "spbtnPesqSUS");
    filtro(ck_programa, "ck_programa", QStringLiteral("Programa:"), edt_programa, "edt_programa", &spbtnPesqProg, "spbtnPesqProg");
    filtro(ck_renda, "ck_renda", QStringLiteral("Renda:"), edt_renda, "edt_renda", &spbtnPesqRenda, "spbtnPesqRenda");
    filtro(ck_logradouro, "ck_logradouro", QStringLiteral("Logradouro:"), edt_logradouro, "edt_logradouro", &spbtnPesqLogr, "spbtnPesqLogr");
    filtro(ck_bairro, "ck_bairro", QStringLiteral("Bairro:"), edt_bairro, "edt_bairro", &spbtnPesqBair, "spbtnPesqBair");
    filtro(ck_Munic, "ck_Munic", QStringLiteral("Município:"), edt_Municipio, "edt_Municipio", &spbtnPesqMunic, "spbtnPesqMunic");
    filtro(ck_UPS, "ck_UPS", QStringLiteral("UPS: "), Edt_UPS, "Edt_UPS", &spbtnPesqUnid, "spbtnPesqUnid");
    filtro(chkMicroarea, "chkMicroarea", QStringLiteral("Microárea"), edtMicroarea, "edtMicroarea", &btnPesqMicroarea, "btnPesqMicroarea");
    ck_sexo = botao<QCheckBox>(this, "ck_sexo", QStringLiteral("Sexo:"));
    cbx_sexo = componente<QComboBox>(this, "cbx_sexo");
    cbx_sexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    // Adding the items selected the first one. Going back to -1 means no sex is chosen, and
    // FiltrosSelecao adds no condition for that index.
    cbx_sexo->setCurrentIndex(-1);
    ck_Profissao = botao<QCheckBox>(this, "ck_Profissao", QStringLiteral("Profissão:"));
    CmbProfissao = componente<QComboBox>(this, "CmbProfissao");
    for (auto [ck, cb] : {std::pair{ck_sexo, cbx_sexo}, std::pair{ck_Profissao, CmbProfissao}}) {
        cb->setEnabled(false);
        gs->addWidget(ck, linha, 0);
        gs->addWidget(cb, linha, 1);
        ++linha;
        // ck and cb are structured bindings, which C++17 does not let a lambda capture; plain
        // pointers are captured in their place.
        QComboBox* c = cb;
        QCheckBox* k = ck;
        connect(ck, &QCheckBox::toggled, this, [k, c] { TFuncaoGeral::HabilitaCombo(k, c); });
    }
    chkBoxIdade = botao<QCheckBox>(this, "chkBoxIdade", QStringLiteral("Interv.Idade"));
    edtIdadeIni = componente<QLineEdit>(this, "edtIdadeIni");
    edtIdadeFim = componente<QLineEdit>(this, "edtIdadeFim");
    auto* linhaIdade = new QHBoxLayout;
    linhaIdade->addWidget(edtIdadeIni);
    linhaIdade->addWidget(new QLabel(QStringLiteral("a"), this));
    linhaIdade->addWidget(edtIdadeFim);
    gs->addWidget(chkBoxIdade, linha, 0);
    gs->addLayout(linhaIdade, linha, 1);
    for (QLineEdit* e : {edtIdadeIni, edtIdadeFim}) {
        e->setEnabled(false);
        TFuncaoGeral::SomenteNumeros(e, false);
        e->installEventFilter(this);
    }
    // One tick governs both ends of the age range.
    connect(chkBoxIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(chkBoxIdade, edtIdadeIni);
        TFuncaoGeral::HabilitaEdit(chkBoxIdade, edtIdadeFim);
    });

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto* go = new QVBoxLayout(opcoes);
    ck_detalhado = botao<QCheckBox>(this, "ck_detalhado", QStringLiteral("Cadastro Detalhado"));
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", QStringLiteral("Avançar Página"));
    ck_idade = botao<QCheckBox>(this, "ck_idade", QStringLiteral("Idade/Faixa Etária"));
    ck_medicamento = botao<QCheckBox>(this, "ck_medicamento", QStringLiteral("Medicam./Pacientes"));
    ck_falecido = botao<QCheckBox>(this, "ck_falecido", QStringLiteral("Falecidos"));
    ck_doador = botao<QCheckBox>(this, "ck_doador", QStringLiteral("Doadores de Sangue"));
    for (QCheckBox* c : {ck_detalhado, ck_avancar, ck_idade, ck_medicamento, ck_falecido, ck_doador}) go->addWidget(c);
    // These three use clicked, which setChecked does not emit. The handlers can therefore change
    // each other's ticks without calling one another.
    connect(ck_detalhado, &QCheckBox::clicked, this, &Tfrm_relatorio_paciente::ck_detalhadoClick);
    connect(ck_falecido, &QCheckBox::clicked, this, &Tfrm_relatorio_paciente::ck_falecidoClick);
    connect(ck_doador, &QCheckBox::clicked, this, &Tfrm_relatorio_paciente::ck_doadorClick);

    auto* ordena = new QGroupBox(QStringLiteral(" Ordenar por "), this);
    // The ids 0 to 3 index the array ordens in MontaSQL, so a new item needs its column at the
    // same place there.
    RGOrdena = radios(ordena, {QStringLiteral("Código do Paciente"), QStringLiteral("Nome do Paciente"),
                               QStringLiteral("Número do Cartão SUS"), QStringLiteral("UPS")}, 1);
    auto* quebra = new QGroupBox(QStringLiteral(" Quebrar por "), this);
    // The ids 1 to 7 are the cases of the switch in MontaSQL, and 0 means no break, which
    // bt_okClick also tests. Reordering the texts would change the SQL behind them.
    rgQuebra = radios(quebra, {QStringLiteral("Sem Quebra"), QStringLiteral("Programa"), QStringLiteral("Logradouro"),
                               QStringLiteral("Bairro"), QStringLiteral("Município"), QStringLiteral("UPS"),
                               QStringLiteral("Sexo"), QStringLiteral("Faixa Etaria")}, 2);
    auto* situacao = new QGroupBox(QStringLiteral("  Situação  "), this);
    rgrpFalecido = radios(situacao, {QStringLiteral("Todos"), QStringLiteral("Falecidos"), QStringLiteral("Não-Falecidos")}, 3);

    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_paciente::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, &Tfrm_relatorio_paciente::bt_fecharClick);

    // Searches: each runs only while its filter is ticked and appends its choice.
    auto generica = [this](QCheckBox* ck, QLineEdit* edt, const QString& nome, const QString& chave,
                           QList<std::tuple<QString, QString, QString, int>> colunas, const QString& sql) {
        if (!ck->isChecked()) return;
        TfrmPesq_Generica* p = PesqGenerica();
        for (const auto& [c, t, a, w] : colunas) p->AdicionaColuna(c, t, a, w);
        // The name of the last column goes along as an argument, so the descriptive column has to
        // stay last in colunas. An empty result leaves the field as it was.
        const QString k = p->Pesquisa(nome, chave, std::get<0>(colunas.last()), sql, false);
        if (!k.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt, k);
    };
    connect(spbtnPesqPac, &QToolButton::clicked, this, [this] {
        if (!ck_paciente->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, codigo);
    });
    // The copy capture is needed: generica is a local of montaTela and is gone by the time a
    // button is clicked.
    connect(spbtnPesqProg, &QToolButton::clicked, this, [=] {
        generica(ck_programa, edt_programa, QStringLiteral("Programas"), QStringLiteral("Codigo"),
                 {{"Codigo", "Código", "C", 60}, {"Programa", "Nome do Programa", "E", 270}},
                 QStringLiteral("select CODI_PROGRAMA as Codigo, NOME_PROGRAMA as Programa from PROGRAMAS order by NOME_PROGRAMA"));
    });
    connect(spbtnPesqSUS, &QToolButton::clicked, this, [=] {
        generica(ck_cartao, edt_cartao, QStringLiteral("Pacientes"), QStringLiteral("NSUS"),
                 {{"NSUS", "Cartão do SUS", "C", 110}, {"Paciente", "Nome do Paciente", "E", 260}},
                 QStringLiteral("select NSUS, NOME_PACIENTES as Paciente from PACIENTES where NSUS is not null and NSUS <> '' order by NOME_PACIENTES"));
    });
    // The key returned is the income itself, not a patient code. The sort by 1 is by patient name,
    // the first column of the select.
    connect(spbtnPesqRenda, &QToolButton::clicked, this, [=] {
        generica(ck_renda, edt_renda, QStringLiteral("Pacientes"), QStringLiteral("Renda"),
                 {{"Renda", "Renda", "D", 100}, {"Paciente", "Nome do Paciente", "E", 270}},
                 QStringLiteral("select distinct NOME_PACIENTES as Paciente, RENDA as Renda from PACIENTES where RENDA is not null order by 1"));
    });
    connect(spbtnPesqUnid, &QToolButton::clicked, this, [=] {
        generica(ck_UPS, Edt_UPS, QStringLiteral("Unidades"), QStringLiteral("Cod"),
                 {{"Cod", "Código", "C", 60}, {"NFan", "Nome da UPS", "E", 270}},
                 QStringLiteral("select COD as Cod, NFAN as NFan from UPS order by NFAN"));
    });
    connect(btnPesqMicroarea, &QToolButton::clicked, this, [=] {
        generica(chkMicroarea, edtMicroarea, QStringLiteral("Microáreas"), QStringLiteral("Cod"),
                 {{"Cod", "Código", "C", 60}, {"DESCRICAO", "Descrição Microárea", "E", 270}},
                 QStringLiteral("select COD as Cod, DESCRICAO from MICROAREA order by DESCRICAO"));
    });
    // The street, neighbourhood and municipality searches hand over the tick box together with the
    // field instead of testing it here.
    connect(spbtnPesqLogr, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLogr"), false, edt_logradouro, ck_logradouro);
    });
    connect(spbtnPesqBair, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBair"), false, edt_bairro, ck_bairro);
    });
    connect(spbtnPesqMunic, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, edt_Municipio, ck_Munic);
    });

    auto* direita = new QVBoxLayout;
    direita->addWidget(opcoes);
    direita->addWidget(ordena);
    direita->addWidget(situacao);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(selecao, 1);
    corpo->addLayout(direita);
    corpo->addWidget(quebra);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(corpo);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
}

// Serves the line edits of the window, both lists and ages. Returning true swallows the event; the
// other events go on to the base class and then to the field.
bool Tfrm_relatorio_paciente::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            // F2 does the same as the search button of the field. The age fields are not in the
            // table, so value gives null for them and the key is swallowed without effect.
            const QHash<QLineEdit*, QToolButton*> botoes{
                {edt_paciente, spbtnPesqPac}, {edt_cartao, spbtnPesqSUS}, {edt_programa, spbtnPesqProg},
                {edt_renda, spbtnPesqRenda}, {edt_logradouro, spbtnPesqLogr}, {edt_bairro, spbtnPesqBair},
                {edt_Municipio, spbtnPesqMunic}, {Edt_UPS, spbtnPesqUnid}, {edtMicroarea, btnPesqMicroarea}};
            if (QToolButton* b = botoes.value(edit)) b->click();
            return true;
        }
        const QString t = k->text();
        // Keys without printable text, such as Backspace, the arrows and Ctrl combinations, skip
        // the test and keep working.
        if (!t.isEmpty() && t.at(0).isPrint()) {
            const QChar c = t.at(0);
            const bool renda = edit == edt_renda;
            const bool idade = edit == edtIdadeIni || edit == edtIdadeFim;
            // Digits are accepted in each field. Lists also take commas and hyphens, as in 1,3-5,
            // while an age takes neither.
            const bool aceita = c.isDigit() || (!idade && (c == QLatin1Char(',') || c == QLatin1Char('-')))
                || (renda && c == QLatin1Char(','));
            if (!aceita) return true;
        }
    } else if (edit && event->type() == QEvent::FocusOut) {
        // Either age field completes the pair on exit. The income field is left as typed, and the
        // other lists have their commas tidied.
        if (edit == edtIdadeIni || edit == edtIdadeFim) edtIdadeIniExit();
        else if (edit != edt_renda) TFuncaoGeral::AjustaVirgulas(edit);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The professions are read again at each showing, so new ones entered in the meantime appear.
void Tfrm_relatorio_paciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    CarregaProfissoes();
}

void Tfrm_relatorio_paciente::CarregaProfissoes()
{
    // Clearing first avoids duplicates when the form is shown again. It also drops the earlier
    // choice: the first profession loaded becomes the current one.
    CmbProfissao->clear();
    for (const auto& l : dmConexao->SQLConexao.select(QStringLiteral(
             "select distinct PROFISSAO from PACIENTES where PROFISSAO is not null order by PROFISSAO")))
        CmbProfissao->addItem(l.first().toString());
}

// The age option is cleared at each click, in both directions, and this handler offers it again
// only when the detailed form is off.
void Tfrm_relatorio_paciente::ck_detalhadoClick()
{
    ck_idade->setChecked(false);
    ck_idade->setEnabled(!ck_detalhado->isChecked());
}

// Deceased and donors exclude each other, and both rule out the age and medicine options.
// Switching off gives those options back, unticked, but the age option stays blocked while the
// detailed form is ticked.
void Tfrm_relatorio_paciente::ck_falecidoClick()
{
    if (ck_falecido->isChecked()) {
        ck_idade->setChecked(false);
        ck_idade->setEnabled(false);
        ck_medicamento->setChecked(false);
        ck_medicamento->setEnabled(false);
        ck_doador->setChecked(false);
    } else if (!ck_doador->isChecked()) {
        ck_medicamento->setChecked(false);
        ck_medicamento->setEnabled(true);
        if (!ck_detalhado->isChecked()) {
            ck_idade->setChecked(false);
            ck_idade->setEnabled(true);
        }
    }
}

// The mirror of ck_falecidoClick. A change to the rules of one handler usually has to be made in
// the other as well.
void Tfrm_relatorio_paciente::ck_doadorClick()
{
    if (ck_doador->isChecked()) {
        ck_idade->setChecked(false);
        ck_idade->setEnabled(false);
        ck_medicamento->setChecked(false);
        ck_medicamento->setEnabled(false);
        ck_falecido->setChecked(false);
    } else if (!ck_falecido->isChecked()) {
        ck_medicamento->setChecked(false);
        ck_medicamento->setEnabled(true);
        if (!ck_detalhado->isChecked()) {
            ck_idade->setChecked(false);
            ck_idade->setEnabled(true);
        }
    }
}

// Copies the filled end of the range into the blank one: 30 and blank become 30 and 30, a single
// age. Two blanks stay blank. The name mentions the first field, but eventFilter calls it for
// both.
void Tfrm_relatorio_paciente::edtIdadeIniExit()
{
    if (edtIdadeIni->text().isEmpty() && !edtIdadeFim->text().isEmpty()) edtIdadeIni->setText(edtIdadeFim->text());
    if (edtIdadeFim->text().isEmpty() && !edtIdadeIni->text().isEmpty()) edtIdadeFim->setText(edtIdadeIni->text());
}

QString Tfrm_relatorio_paciente::FiltroSituacao() const
{
    switch (rgrpFalecido->checkedId()) {
    case 1: return QStringLiteral("p.FALECIDO = 'S'");
    case 2: return QStringLiteral("p.FALECIDO = 'N'");
    default: return QString();
    }
}

QString Tfrm_relatorio_paciente::FiltroDoador() const
{
    return ck_doador->isChecked() ? QStringLiteral("p.DOADOR = 'S'") : QString();
}

// Adds its value to parametros only when it also returns a placeholder, which keeps the two in
// step. The comparison is exact, with the text as loaded from the table.
QString Tfrm_relatorio_paciente::FiltroProfissao(QVariantList& parametros) const
{
    if (!ck_Profissao->isChecked()) return QString();
    parametros << CmbProfissao->currentText();
    return QStringLiteral("p.PROFISSAO = ?");
}

// The micro-area list, ranges included and of any length, as a condition on
// the household of the patient's family.
QString Tfrm_relatorio_paciente::FiltroMicroarea() const
{
    if (!chkMicroarea->isChecked() || edtMicroarea->text().trimmed().isEmpty()) return QString();
    // exists tests membership without adding rows. As a join, a patient linked to two households
    // would come out twice, and the grouped select has no distinct to merge them. The inner
    // parentheses hold the whole list together under the "and".
    return QStringLiteral("exists (select 1 from FAMILIA2 f2 join DOMICILIO_FAMILIA df on df.COD_FAMILIA = f2.CODFAMILIA "
                          "join DOMICILIO dm on dm.COD = df.COD_DOMICILIO where f2.CODPESSOA = p.CODI_PACIENTES and (")
        + TFuncaoGeral::FiltroLista(QStringLiteral("dm.COD_MICROAREA"), edtMicroarea->text(), false) + QStringLiteral("))");
}

// Unlike the methods above, each piece here starts with its own " and ", so the result is appended
// straight after the conditions. The age range is the only piece that uses parameters.
QString Tfrm_relatorio_paciente::FiltrosSelecao(QVariantList& parametros) const
{
    QString f;
    f += TFuncaoGeral::FiltroListaMarcado(ck_UPS, QStringLiteral("p.UPS"), Edt_UPS->text(), false);
    f += TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("p.CODI_PACIENTES"), edt_paciente->text(), false);
    f += TFuncaoGeral::FiltroListaMarcado(ck_cartao, QStringLiteral("p.NSUS"), edt_cartao->text(), true);
    // The alias px exists only because MontaSQL joins PACIENTESXPROGRAMAS whenever this tick is
    // on.
    f += TFuncaoGeral::FiltroListaMarcado(ck_programa, QStringLiteral("px.CODI_PROGRAMA"), edt_programa->text(), false);
    if (ck_renda->isChecked() && !edt_renda->text().trimmed().isEmpty()) {
        QStringList partes;
        for (const QString& item : TFuncaoGeral::SeparaLista(edt_renda->text(), QStringLiteral(","), false)) {
            // A value with a decimal comma, or a range of two.
            const QStringList faixa = item.split(QLatin1Char('-'));
            // An item with exactly one hyphen is a range. The items 100-200 and 500 give " and
            // (p.RENDA between 100 and 200 or p.RENDA = 500)"; without the parentheses the "or"
            // would escape the other filters.
            if (faixa.size() == 2) {
                partes << QStringLiteral("p.RENDA between ") + TFuncaoGeral::VirgulaPorPonto(faixa.at(0))
                        + QStringLiteral(" and ") + TFuncaoGeral::VirgulaPorPonto(faixa.at(1));
            } else {
                partes << QStringLiteral("p.RENDA = ") + TFuncaoGeral::VirgulaPorPonto(item);
            }
        }
        if (!partes.isEmpty()) f += QStringLiteral(" and (") + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    f += TFuncaoGeral::FiltroListaMarcado(ck_logradouro, QStringLiteral("p.CODI_RUAS"), edt_logradouro->text(), false);
    f += TFuncaoGeral::FiltroListaMarcado(ck_bairro, QStringLiteral("p.CODI_BAIRROS"), edt_bairro->text(), false);
    f += TFuncaoGeral::FiltroListaMarcado(ck_Munic, QStringLiteral("p.CODI_CIDADES"), edt_Municipio->text(), true);
    if (ck_sexo->isChecked() && cbx_sexo->currentIndex() >= 0)
        f += cbx_sexo->currentIndex() == 0 ? QStringLiteral(" and p.SEXO_PACIENTES = 'M'") : QStringLiteral(" and p.SEXO_PACIENTES = 'F'");
    if (chkBoxIdade->isChecked() && !edtIdadeIni->text().isEmpty()) {
        // The second field may still be blank if its exit handling has not run, so the start
        // stands in for it: 18 and blank search 18 to 18. A blank start means no age condition.
        const QString fim = edtIdadeFim->text().isEmpty() ? edtIdadeIni->text() : edtIdadeFim->text();
        // The filter uses the same expression as the IDADE column, so the ages searched and
        // printed agree.
        f += QStringLiteral(" and ") + QLatin1String(kIdade) + QStringLiteral(" between ? and ?");
        parametros << TFuncaoGeral::InteiroSQL(edtIdadeIni->text()).toInt() << TFuncaoGeral::InteiroSQL(fim).toInt();
    }
    return f;
}

// Builds the select for all eight layouts. The switch on the break sets the group text, its key,
// the extra join and the leading sort, and the rest is shared. The order in which parametros is
// filled must be the order of the question marks in the text.
QString Tfrm_relatorio_paciente::MontaSQL(bool detalhado, bool agrupado, QVariantList& parametros) const
{
    const int quebra = agrupado ? rgQuebra->checkedId() : 0;
    // The inner join on programs serves both the filter and the break. It repeats a patient once
    // per program: the break needs that, and distinct merges the repeats in the list without
    // groups.
    const bool programa = ck_programa->isChecked() || quebra == 1;
    // The age becomes text so that coalesce can put 'nao possui' in the same column when the birth
    // date is null.
    const QString idade = QStringLiteral("coalesce(cast(") + QLatin1String(kIdade) + QStringLiteral(" as varchar(10)), 'nao possui') as IDADE");
    QString grupo;
    // A program, street, neighbourhood, municipality or unit breaks by its
    // code (none when the name is missing): two of one name are two groups.
    QString chaveGrupo;
    QString joins = QStringLiteral(" from PACIENTES p left join UPS u on u.COD = p.UPS");
    if (programa) joins += QStringLiteral(" join PACIENTESXPROGRAMAS px on px.CODI_PACIENTE = p.CODI_PACIENTES");
    QString ordemGrupo;
    switch (quebra) {
    case 1:
        joins += QStringLiteral(" join PROGRAMAS pg on pg.CODI_PROGRAMA = px.CODI_PROGRAMA");
        grupo = QStringLiteral("coalesce(pg.NOME_PROGRAMA, ' nao possui')");
        chaveGrupo = QStringLiteral("pg.CODI_PROGRAMA");
        // The simple list without medicines sorts by unit first, so a program comes up again under
        // each unit. The other forms gather each program in one place. In both, 1 stands for the
        // GRUPO column.
        ordemGrupo = detalhado || ck_medicamento->isChecked() ? QStringLiteral("1, pg.CODI_PROGRAMA") : QStringLiteral("p.UPS, 1, pg.CODI_PROGRAMA");
        break;
    case 2:
        joins += QStringLiteral(" left join RUAS rg on rg.CODI_RUAS = p.CODI_RUAS");
        grupo = QStringLiteral("coalesce(rg.NOME_RUAS, ' nao possui')");
        chaveGrupo = QStringLiteral("rg.CODI_RUAS");
        break;
    case 3:
        joins += QStringLiteral(" left join BAIRROS bg on bg.CODI_BAIRROS = p.CODI_BAIRROS");
        grupo = QStringLiteral("coalesce(bg.NOME_BAIRROS, 'nao possui')");
        chaveGrupo = QStringLiteral("bg.CODI_BAIRROS");
        break;
    case 4:
        joins += QStringLiteral(" left join CIDADES cg on cg.CODI_CIDADES = p.CODI_CIDADES");
        grupo = QStringLiteral("coalesce(cg.NOME_CIDADES, ' nao possui')");
        chaveGrupo = QStringLiteral("cg.CODI_CIDADES");
        break;
    case 5:
        grupo = QStringLiteral("coalesce(u.NFAN, 'nao possui')");
        chaveGrupo = QStringLiteral("u.COD");
        ordemGrupo = detalhado ? QStringLiteral("1, u.COD") : QStringLiteral("p.UPS");
        break;
    case 6: grupo = QStringLiteral("coalesce(p.SEXO_PACIENTES, 'nao possui')"); break;
    case 7:
        // Cutting the alias off leaves the bare expression, ready to be reused as GRUPO and as the
        // key.
        grupo = idade.left(idade.lastIndexOf(QStringLiteral(" as IDADE")));
        // The group value is text, and as text "10" sorts before "9". Sorting by the numeric
        // expression gives the ages in true order, and within an age the youngest come first.
        ordemGrupo = QLatin1String(kIdade) + QStringLiteral(", p.NASC_PACIENTES desc");
        break;
    default: break;
    }
    // Default sort for breaks that set none: streets get "1, rg.CODI_RUAS", sex just "1". This has
    // to run before the key falls back to the group text below, because an empty chaveGrupo is the
    // sign that there is no code.
    if (quebra > 0 && ordemGrupo.isEmpty()) ordemGrupo = chaveGrupo.isEmpty() ? QStringLiteral("1") : QStringLiteral("1, ") + chaveGrupo;
    // Sex and age band have no code: the value itself is the key.
    if (chaveGrupo.isEmpty()) chaveGrupo = grupo;
    QString campos = QStringLiteral("p.CODI_PACIENTES, p.NOME_PACIENTES, p.NSUS, p.RENDA, p.NASC_PACIENTES, p.DTFALECIDO, "
                                    "p.DTDOADOR, p.PROFISSAO, p.UPS, u.NFAN as NOME_UPS, ") + idade;
    if (detalhado) {
        campos += QStringLiteral(", p.NPAI_PACIENTES, p.NMAE_PACIENTES, p.RGID_PACIENTES, p.PIS, p.CODI_CIDADES, "
                                 "p.CODI_BAIRROS, p.CODI_RUAS, p.NUME_PACIENTES, p.CEPE_PACIENTES, p.FONE_PACIENTES, "
                                 "p.FONE2, p.SEXO_PACIENTES, p.CPF, p.TIPOSAN, p.FATRH, p.COMP_PACIENTES, p.CODI_ATIVIDADES, "
                                 "p.OBSE_PACIENTES, coalesce(ce.NOME_CIDADES, 'Não Informado') as NOME_CIDADE_END, "
                                 "coalesce(be.NOME_BAIRROS, 'Não Informado') as NOME_BAIRRO_END, "
                                 "coalesce(re.NOME_RUAS, 'Não Informado') as NOME_RUA_END");
        // The address joins use the aliases ce, be and re because a break by municipality,
        // neighbourhood or street has already joined the same table as cg, bg or rg.
        joins += QStringLiteral(" left join CIDADES ce on ce.CODI_CIDADES = p.CODI_CIDADES"
                                " left join BAIRROS be on be.CODI_BAIRROS = p.CODI_BAIRROS"
                                " left join RUAS re on re.CODI_RUAS = p.CODI_RUAS");
    }
    // GRUPO has to be the first column, since the sorts refer to it as 1. Without groups, distinct
    // takes its place, and the four possible sort columns are all in campos, as distinct requires.
    QString sql = QStringLiteral("select ")
        + (agrupado ? grupo + QStringLiteral(" as GRUPO, ") + chaveGrupo + QStringLiteral(" as CHAVE_GRUPO, ") : QStringLiteral("distinct "))
        + campos + joins;
    QStringList condicoes;
    // A braced list is evaluated from left to right, so the profession is the first value added.
    // With a profession and ages 20 to 30, parametros holds the profession, 20 and 30, matching
    // the text because FiltrosSelecao is appended afterwards.
    for (const QString& c : {FiltroSituacao(), FiltroDoador(), FiltroProfissao(parametros), FiltroMicroarea()})
        if (!c.isEmpty()) condicoes << c;
    sql += QStringLiteral(" where 1 = 1");
    for (const QString& c : condicoes) sql += QStringLiteral(" and ") + c;
    sql += FiltrosSelecao(parametros);
    static const char* const ordens[] = {"p.CODI_PACIENTES", "p.NOME_PACIENTES", "p.NSUS", "p.UPS"};
    // Keeps the index inside the array even if no button were checked, where checkedId gives -1.
    const int ordem = qBound(0, RGOrdena->checkedId(), 3);
    // The group sort leads and the chosen order applies within each group. By street and name the
    // tail is " order by 1, rg.CODI_RUAS, p.NOME_PACIENTES".
    sql += QStringLiteral(" order by ") + (ordemGrupo.isEmpty() ? QString() : ordemGrupo + QStringLiteral(", "))
        + QLatin1String(ordens[ordem]);
    return sql;
}

// Copies the choices of the window to the layout and then prints. The fields must be set before
// Emite, whose callback builds the pages. The two flags have to match the layout class passed in,
// as they decide which columns the statement returns.
void Tfrm_relatorio_paciente::imprime(Tfrm_rel_paciente& layout, bool detalhado, bool agrupado)
{
    QVariantList parametros;
    const QString sql = MontaSQL(detalhado, agrupado, parametros);
    layout.ImprimeProfissao = ck_Profissao->isChecked();
    layout.Profissao = CmbProfissao->currentText();
    layout.ImprimeIdade = ck_idade->isChecked();
    layout.ListaFalecidos = ck_falecido->isChecked();
    layout.ListaDoadores = ck_doador->isChecked();
    layout.FiltraPrograma = ck_programa->isChecked();
    layout.CondicaoPrograma = edt_programa->text();
    // The plain simple list does not get the patient filter as a layout flag; its statement still
    // carries the condition.
    layout.FiltraPaciente = ck_paciente->isChecked() && (layout.Agrupado || layout.Detalhado);
    layout.CondicaoPaciente = edt_paciente->text();
    layout.Quebra = agrupado ? rgQuebra->checkedId() : 0;
    layout.AvancaPagina = ck_avancar->isChecked();
    // The data set, SqlPacientes and Emite receive the same statement and values. Change them
    // together, or the layout would work from another selection than the one printed.
    layout.sdsPaciente->CommandText = sql;
    layout.sdsPaciente->SetParams(parametros);
    layout.SqlPacientes = sql;
    layout.ParamsPacientes = parametros;
    // The patients stream from the select into the pages: none is held.
    RelatorioSelect::Emite(layout.qrpRelatorio, layout.sdsPaciente->Connection(), sql, parametros, windowTitle(),
                           QStringLiteral("Sem dados para emitir!"), true, [&layout] {
                               layout.CarregaMedicamentos();
                               layout.Monta();
                           });
}

// The layouts ending in 2 are those used with the medicine option. The layout is a local, so it
// has to outlive the call to imprime, whose callback refers to it.
void Tfrm_relatorio_paciente::ImprimeSimplificado()
{
    if (ck_medicamento->isChecked()) {
        Tfrm_rel_paciente_simplificado2 l(this);
        imprime(l, false, false);
    } else {
        Tfrm_rel_paciente_simplificado l(this);
        imprime(l, false, false);
    }
}

void Tfrm_relatorio_paciente::ImprimeDetalhado()
{
    if (ck_medicamento->isChecked()) {
        Tfrm_rel_paciente_detalhado2 l(this);
        imprime(l, true, false);
    } else {
        Tfrm_rel_paciente_detalhado l(this);
        imprime(l, true, false);
    }
}

void Tfrm_relatorio_paciente::ImprimeSimplificadoGrupo()
{
    if (ck_medicamento->isChecked()) {
        Tfrm_rel_paciente_simp_grup2 l(this);
        imprime(l, false, true);
    } else {
        Tfrm_rel_paciente_simp_grup l(this);
        imprime(l, false, true);
    }
}

// Both flags are true here, so the statement carries the address columns as well as GRUPO and
// CHAVE_GRUPO.
void Tfrm_relatorio_paciente::ImprimeDetalhadoGrupo()
{
    if (ck_medicamento->isChecked()) {
        Tfrm_rel_paciente_det_grup2 l(this);
        imprime(l, true, true);
    } else {
        Tfrm_rel_paciente_det_grup l(this);
        imprime(l, true, true);
    }
}

// Break and detail pick one of four methods, and each of them then chooses by the medicine option,
// which makes eight layouts. Exceptions stop here because Qt does not support them leaving a slot.
void Tfrm_relatorio_paciente::bt_okClick()
{
    try {
        const bool grupo = rgQuebra->checkedId() != 0;
        if (ck_detalhado->isChecked())
            grupo ? ImprimeDetalhadoGrupo() : ImprimeDetalhado();
        else
            grupo ? ImprimeSimplificadoGrupo() : ImprimeSimplificado();
    } catch (const EAbort&) {
        // a refused list was already reported; nothing ran
    } catch (const std::exception&) {
        // The user sees one fixed message for these errors; the text of the exception is not
        // shown.
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

void Tfrm_relatorio_paciente::bt_fecharClick() { fechaJanela(); }
