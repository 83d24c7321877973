/*
 * Collects patient filters, columns, grouping and order in one window and prints a simplified
 * patient report from them. montaTela creates the controls and numbers the radio buttons; MontaSQL
 * turns those numbers and the ticked filters into a statement with its parameters.
 * BtnImprimirClick uses the same grouping number to pick break field, heading and title, so the
 * tables in both methods must list the groupings in the order of the buttons. eventFilter watches
 * the edits for search keys and limits what can be typed.
 */
#include "UFiltrosRelPacientesSimp.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "URelPacientesSimp.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralSQL.h"
#include "UFuncaoGeralUtil.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmFiltrosRelPacientesSimp);

namespace {
// Age in completed years of 365 days: 7299 days give 19, 7300 give 20. The select and the age
// filter both use this text, so the printed age is the one that was filtered. It needs the alias p
// for PACIENTES.
const char* const kIdade = "cast(trunc((current_date - p.NASC_PACIENTES) / 365) as smallint)";
} // namespace

TFrmFiltrosRelPacientesSimp::TFrmFiltrosRelPacientesSimp(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmFiltrosRelPacientesSimp"));
    setWindowTitle(QStringLiteral("Relatório de Pacientes Simplificado"));
    montaTela();
}

void TFrmFiltrosRelPacientesSimp::montaTela()
{
    auto* filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto* gf = new QGridLayout(filtros);
    int linha = 0;
    // Creates one filter row: box, edit and, if bt is given, a search button. The pointers come in
    // by reference because the members are assigned here, and linha moves on for the next row.
    auto filtro = [&](QCheckBox*& ck, const char* nck, const QString& texto, QLineEdit*& edt, const char* nedt,
                      QToolButton** bt, const char* nbt) {
        ck = botao<QCheckBox>(this, nck, texto);
        edt = componente<QLineEdit>(this, nedt);
        edt->setEnabled(false);
        // Sends the key presses of this edit through eventFilter, which handles F2 and F3 and
        // drops unwanted characters.
        edt->installEventFilter(this);
        gf->addWidget(ck, linha, 0);
        gf->addWidget(edt, linha, 1);
        // Zone and section pass null, as they are typed and have no search. NoFocus leaves the
        // cursor in the edit when the button is clicked.
        if (bt) {
            *bt = botao<QToolButton>(this, nbt, QStringLiteral("..."));
            (*bt)->setFocusPolicy(Qt::NoFocus);
            gf->addWidget(*bt, linha, 2);
        }
        // Plain pointer copies for the lambda, which runs on later toggles, long after this call
        // has ended.
        QCheckBox* c = ck;
        QLineEdit* e = edt;
        connect(ck, &QCheckBox::toggled, this, [c, e] { TFuncaoGeral::HabilitaEdit(c, e); });
        ++linha;
    };
    filtro(chkPaciente, "chkPaciente", QStringLiteral("Paciente:"), edtPaciente, "edtPaciente", &spbtnPesqPac, "spbtnPesqPac");
    filtro(chkCidade, "chkCidade", QStringLiteral("Município:"), edtCidade, "edtCidade", &spbtnPesqCidade, "spbtnPesqCidade");
    filtro(chkBairro, "chkBairro", QStringLiteral("Bairro:"), edtBairro, "edtBairro", &spbtnPesqBairro, "spbtnPesqBairro");
    filtro(chkLograd, "chkLograd", QStringLiteral("Logradouro.:"), edtLograd, "edtLograd", &spbtnPesqLograd, "spbtnPesqLograd");
    filtro(ChkZonaEleitoral, "ChkZonaEleitoral", QStringLiteral("Zona Eleitoral:"), EdtZonaEleitoral, "EdtZonaEleitoral", nullptr, nullptr);
    filtro(ChkSecaoEleitoral, "ChkSecaoEleitoral", QStringLiteral("Seção Eleitoral:"), EdtSecaoEleitoral, "EdtSecaoEleitoral", nullptr, nullptr);
    ChkIdade = botao<QCheckBox>(this, "ChkIdade", QStringLiteral("Idade:"));
    edtIdadeIni = componente<QLineEdit>(this, "edtIdadeIni");
    edtIdadeFim = componente<QLineEdit>(this, "edtIdadeFim");
    for (QLineEdit* e : {edtIdadeIni, edtIdadeFim}) e->installEventFilter(this);
    auto* li = new QHBoxLayout;
    li->addWidget(edtIdadeIni);
    li->addWidget(new QLabel(QStringLiteral("a"), this));
    li->addWidget(edtIdadeFim);
    gf->addWidget(ChkIdade, linha, 0);
    gf->addLayout(li, linha++, 1);
    // One box governs two edits here, so the row is built by hand instead of through filtro.
    connect(ChkIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(ChkIdade, edtIdadeIni);
        TFuncaoGeral::HabilitaEdit(ChkIdade, edtIdadeFim);
    });
    ck_sexo = botao<QCheckBox>(this, "ck_sexo", QStringLiteral("Sexo:"));
    cbx_sexo = componente<QComboBox>(this, "cbx_sexo");
    cbx_sexo->addItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
    // Starts with no choice, so a ticked box alone does not filter: MontaSQL wants an index of 0
    // or more.
    cbx_sexo->setCurrentIndex(-1);
    cbx_sexo->setEnabled(false);
    gf->addWidget(ck_sexo, linha, 0);
    gf->addWidget(cbx_sexo, linha++, 1);
    connect(ck_sexo, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaCombo(ck_sexo, cbx_sexo); });

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto* go = new QGridLayout(opcoes);
    int o = 0;
    // Fills the grid in two columns, left to right: the third option has o = 2 and lands in row 1,
    // column 0.
    auto opcao = [&](QCheckBox*& c, const char* nome, const QString& texto, bool marcado) {
        c = botao<QCheckBox>(this, nome, texto);
        c->setChecked(marcado);
        go->addWidget(c, o / 2, o % 2);
        ++o;
    };
    opcao(ChkCampoCodPac, "ChkCampoCodPac", QStringLiteral("Cód. do Paciente"), true);
    opcao(ChkCampoNomePac, "ChkCampoNomePac", QStringLiteral("Nome Paciente"), true);
    opcao(ChkCampoCPF, "ChkCampoCPF", QStringLiteral("Número CPF"), true);
    opcao(ChkCampoTitulo, "ChkCampoTitulo", QStringLiteral("Título Eleitoral"), true);
    opcao(ChkCampoMunicipio, "ChkCampoMunicipio", QStringLiteral("Município"), true);
    opcao(ChkCampoBairro, "ChkCampoBairro", QStringLiteral("Bairro"), true);
    opcao(ChkCampoRuas, "ChkCampoRuas", QStringLiteral("Rua"), true);
    opcao(ChkCampoNumero, "ChkCampoNumero", QStringLiteral("Número"), true);
    opcao(ChkAvancar, "ChkAvancar", QStringLiteral("Avançar Página"), false);
    opcao(ChkZebrado, "ChkZebrado", QStringLiteral("Zebrado"), false);
    opcao(ChkTituloInformado, "ChkTituloInformado", QStringLiteral("Apenas com título eleitoral"), false);

    // Builds a titled box of exclusive buttons, returns the group and hands the box back through
    // caixa for the layout.
    auto radios = [this](const QString& titulo, const QStringList& itens, int marcado, QGroupBox*& caixa) {
        caixa = new QGroupBox(titulo, this);
        auto* g = new QButtonGroup(caixa);
        auto* l = new QVBoxLayout(caixa);
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens.at(i), caixa);
            // The id is the item's position. MontaSQL and BtnImprimirClick use checkedId() as an
            // array index, while ids given out by Qt itself would be negative.
            g->addButton(r, i);
            l->addWidget(r);
        }
        // marcado must be a valid position, because button() returns null for an unknown id.
        g->button(marcado)->setChecked(true);
        return g;
    };
    QGroupBox* cxAgrupar = nullptr;
    QGroupBox* cxOrdem = nullptr;
    // The order of these items is that of grupos in MontaSQL and of campos, cabecalhos and titulos
    // in BtnImprimirClick.
    RdgAgrupar = radios(QStringLiteral(" Quebrar por "), {QStringLiteral("Sem quebra"), QStringLiteral("Nome"), QStringLiteral("UF"),
                                                          QStringLiteral("Município"), QStringLiteral("Bairro"), QStringLiteral("Rua"),
                                                          QStringLiteral("Zona e Seção")}, 0, cxAgrupar);
    // Positions match the array chaves in MontaSQL; "Nome" is preselected.
    RdgOrdenacao = radios(QStringLiteral(" Ordenar por "), {QStringLiteral("Código"), QStringLiteral("Nome"),
                                                            QStringLiteral("Zona e Seção"), QStringLiteral("Município")}, 1, cxOrdem);
    BtnImprimir = botao<QPushButton>(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = botao<QPushButton>(this, "BtnSair", QStringLiteral("&Fechar"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmFiltrosRelPacientesSimp::BtnImprimirClick);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmFiltrosRelPacientesSimp::BtnSairClick);
    // Does nothing while the patient box is unticked. Pesquisa returns the choice through codigo,
    // and an empty one leaves the edit unchanged.
    connect(spbtnPesqPac, &QToolButton::clicked, this, [this] {
        if (!chkPaciente->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtPaciente, codigo);
    });
    connect(spbtnPesqCidade, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCidade"), false, edtCidade, chkCidade);
    });
    connect(spbtnPesqBairro, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, edtBairro, chkBairro);
    });
    connect(spbtnPesqLograd, &QToolButton::clicked, this, [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLograd"), false, edtLograd, chkLograd);
    });

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(filtros, 1);
    auto* dir = new QVBoxLayout;
    dir->addWidget(opcoes);
    auto* rd = new QHBoxLayout;
    rd->addWidget(cxAgrupar);
    rd->addWidget(cxOrdem);
    dir->addLayout(rd);
    corpo->addLayout(dir);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(corpo);
    principal->addLayout(linhaDeBotoes({BtnImprimir, BtnSair}));
}

// Sees the keys before the edit does; returning true swallows a key, and everything else goes on
// to the base class.
bool TFrmFiltrosRelPacientesSimp::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3) {
            const QHash<QLineEdit*, QToolButton*> botoes{{edtPaciente, spbtnPesqPac}, {edtCidade, spbtnPesqCidade},
                                                         {edtBairro, spbtnPesqBairro}, {edtLograd, spbtnPesqLograd}};
            // F3 opens the window of a municipality, neighbourhood or street. The patient edit has
            // no entry, so F3 does nothing there.
            const QHash<QLineEdit*, QString> janelas{{edtCidade, QStringLiteral("frmMunicipio")},
                                                     {edtBairro, QStringLiteral("frmBairro")},
                                                     {edtLograd, QStringLiteral("frmLogradouro")}};
            if (k->key() == Qt::Key_F2) {
                // value() returns null for an edit without a search button, such as the zone.
                // click() goes through the same handler as the mouse.
                if (QToolButton* b = botoes.value(edit)) b->click();
            } else if (janelas.contains(edit)) {
                TFuncaoConfig::AbreForm(janelas.value(edit), 0, 0, 0);
            }
            // Both keys are swallowed even when the edit has nothing to open.
            return true;
        }
        // Arrows have no text and Backspace gives a control character, so editing keys pass. Of
        // the printable characters only digits, comma and hyphen get through: "3,7-9" can be
        // typed, a letter cannot. This holds for every edit with the filter, zone, section and
        // ages included.
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            const QChar c = t.at(0);
            if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('-')) return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TFrmFiltrosRelPacientesSimp::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Sets a minimum height of 230 and keeps a larger one.
    resize(width(), qMax(230, height()));
}

// Builds the statement and adds a value to parametros for each "?" it writes. Text and values must
// be added in the same order, so a condition with a placeholder cannot be moved without its value.
QString TFrmFiltrosRelPacientesSimp::MontaSQL(QVariantList& parametros) const
{
    // The left joins keep patients whose city, street or neighbourhood is not found. coalesce
    // saves the code in that case, since joining text with null gives null: city 12 without a name
    // becomes "12 - ". FALECIDO is tested for null separately because a comparison with null is
    // never true. LETRA is the break field for the grouping by name.
    QString sql = QStringLiteral(
        "select p.CODI_PACIENTES, p.CPF, p.UF, p.NOME_PACIENTES, p.TITULO_NUMERO, p.CEPE_PACIENTES, p.NUME_PACIENTES, "
        "p.FONE_PACIENTES, p.ZONA_TITULO, p.SECAO_TITULO, c.NOME_CIDADES, "
        "p.CODI_CIDADES || ' - ' || coalesce(c.NOME_CIDADES, '') as MUNICIPIO, r.NOME_RUAS, "
        "p.CODI_RUAS || ' - ' || coalesce(r.NOME_RUAS, '') as RUA, b.NOME_BAIRROS, "
        "p.CODI_BAIRROS || ' - ' || coalesce(b.NOME_BAIRROS, '') as BAIRRO, p.CODI_CIDADES, p.CODI_RUAS, p.CODI_BAIRROS, ")
        + QLatin1String(kIdade) + QStringLiteral(" as IDADE, substring(p.NOME_PACIENTES from 1 for 1) as LETRA "
                                                 "from PACIENTES p left join CIDADES c on c.CODI_CIDADES = p.CODI_CIDADES "
                                                 "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS "
                                                 "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                                                 "where (p.FALECIDO = 'N' or p.FALECIDO is null or p.FALECIDO = '')");
    // These four return finished text and are not given parametros, so the first placeholder can
    // only come from the zone or a later filter.
    sql += TFuncaoGeral::FiltroListaMarcado(chkPaciente, QStringLiteral("p.CODI_PACIENTES"), edtPaciente->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(chkLograd, QStringLiteral("p.CODI_RUAS"), edtLograd->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(chkBairro, QStringLiteral("p.CODI_BAIRROS"), edtBairro->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(chkCidade, QStringLiteral("p.CODI_CIDADES"), edtCidade->text(), true);
    // A ticked box with a blank edit is ignored here, without a message; the section and the
    // starting age work the same way.
    if (ChkZonaEleitoral->isChecked() && !EdtZonaEleitoral->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and p.ZONA_TITULO = ?");
        parametros << EdtZonaEleitoral->text().trimmed();
    }
    // Has no placeholder, so standing between zone and section does not disturb the parameter
    // order. Null and blank numbers are both left out.
    if (ChkTituloInformado->isChecked()) sql += QStringLiteral(" and p.TITULO_NUMERO is not null and p.TITULO_NUMERO <> ''");
    if (ChkSecaoEleitoral->isChecked() && !EdtSecaoEleitoral->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and p.SECAO_TITULO = ?");
        parametros << EdtSecaoEleitoral->text().trimmed();
    }
    if (ck_sexo->isChecked() && cbx_sexo->currentIndex() >= 0)
        sql += cbx_sexo->currentIndex() == 0 ? QStringLiteral(" and p.SEXO_PACIENTES = 'M'") : QStringLiteral(" and p.SEXO_PACIENTES = 'F'");
    // The starting age decides: if it is blank there is no age condition, even with an end age
    // filled in. Patients without a birth date drop out when the filter applies, as their age is
    // null.
    if (ChkIdade->isChecked() && !edtIdadeIni->text().trimmed().isEmpty()) {
        // A blank end age repeats the start: 30 and blank become "between 30 and 30", meaning
        // exactly that age.
        const QString fim = edtIdadeFim->text().trimmed().isEmpty() ? edtIdadeIni->text() : edtIdadeFim->text();
        sql += QStringLiteral(" and ") + QLatin1String(kIdade) + QStringLiteral(" between ? and ?");
        parametros << TFuncaoGeral::InteiroSQL(edtIdadeIni->text().trimmed()).toInt() << TFuncaoGeral::InteiroSQL(fim.trimmed()).toInt();
    }
    static const char* const chaves[] = {"p.CODI_PACIENTES", "p.NOME_PACIENTES", "p.ZONA_TITULO, p.SECAO_TITULO", "c.NOME_CIDADES"};
    // A municipality, neighbourhood or street is ordered by its name, then its code.
    static const char* const grupos[] = {"", "p.NOME_PACIENTES", "p.UF", "c.NOME_CIDADES, p.CODI_CIDADES", "b.NOME_BAIRROS, p.CODI_BAIRROS",
                                         "r.NOME_RUAS, p.CODI_RUAS", "p.ZONA_TITULO, p.SECAO_TITULO"};
    // checkedId() is -1 when no button is checked; the bounds turn that into the first entry and
    // keep the index inside the array.
    const QString chave = QLatin1String(chaves[qBound(0, RdgOrdenacao->checkedId(), 3)]);
    const int grupo = qBound(0, RdgAgrupar->checkedId(), 6);
    // The grouping columns go first so that the rows of one group stay together, and the chosen
    // order applies within it. Municipality with name gives "c.NOME_CIDADES, p.CODI_CIDADES,
    // p.NOME_PACIENTES". Without grouping the chosen key leads, followed by zone and section.
    sql += grupo == 0 ? QStringLiteral(" order by ") + chave + QStringLiteral(", p.ZONA_TITULO, p.SECAO_TITULO")
                      : QStringLiteral(" order by ") + QLatin1String(grupos[grupo]) + QStringLiteral(", ") + chave;
    return sql;
}

// Builds the SQL, sets up a local report, opens its dataset and shows it. The report object ends
// with the try block, on the early return as well. EAbort is dropped without a message, other
// standard exceptions are shown.
void TFrmFiltrosRelPacientesSimp::BtnImprimirClick()
{
    try {
        QVariantList parametros;
        const QString sql = MontaSQL(parametros);
        TFrmRelPacientesSimp host(this);
        host.Zebrado = ChkZebrado->isChecked();
        host.AvancaPagina = ChkAvancar->isChecked();
        TFrmRelPacientesSimp::TColunas c;
        c.Codigo = ChkCampoCodPac->isChecked();
        c.Nome = ChkCampoNomePac->isChecked();
        c.Titulo = ChkCampoTitulo->isChecked();
        c.CPF = ChkCampoCPF->isChecked();
        c.Municipio = ChkCampoMunicipio->isChecked();
        c.Bairro = ChkCampoBairro->isChecked();
        c.Rua = ChkCampoRuas->isChecked();
        c.Numero = ChkCampoNumero->isChecked();
        // A municipality, neighbourhood or street breaks by its code: two of one name are two groups.
        static const char* const campos[] = {"", "LETRA", "UF", "CODI_CIDADES", "CODI_BAIRROS", "CODI_RUAS", "ZONA_TITULO"};
        // Printed in the group heading, while campos holds the field that is compared. Grouped by
        // municipality, the break watches CODI_CIDADES and the heading shows MUNICIPIO, which is
        // code and name.
        static const char* const cabecalhos[] = {"", "LETRA", "UF", "MUNICIPIO", "BAIRRO", "RUA", "ZONA_TITULO"};
        static const char* const titulos[] = {"Relatório de Pacientes Simplificado",
                                              "Relatório de Pacientes Agrupado por Ordem Alfabética",
                                              "Relatório de Pacientes Agrupado por Estado",
                                              "Relatório de Pacientes Agrupado por Município",
                                              "Relatório de Pacientes Agrupado por Bairro",
                                              "Relatório de Pacientes Agrupado por Rua",
                                              "Relatório de Pacientes Agrupado por Zona e Seção Eleitoral"};
        // Bounded exactly as in MontaSQL, so layout and row order are based on the same grouping.
        const int g = qBound(0, RdgAgrupar->checkedId(), 6);
        host.Monta(c, QLatin1String(campos[g]), QLatin1String(cabecalhos[g]), QString::fromUtf8(titulos[g]));
        // Comes before Open, so the statement has already been passed on if the database rejects
        // it.
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        host.sdsPacientesSimp->CommandText = sql;
        // The values go in after the text and before Open, in the order MontaSQL collected them.
        host.sdsPacientesSimp->SetParams(parametros);
        host.sdsPacientesSimp->Open();
        // An empty result ends with a message instead of a blank report.
        if (host.sdsPacientesSimp->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(host.QrpPacientesSimp, host.sdsPacientesSimp);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // Reporting the error may itself throw. Nothing may leave this method that way, since it
        // runs as a Qt slot and exceptions must not pass through the event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}

void TFrmFiltrosRelPacientesSimp::BtnSairClick() { fechaJanela(); }
