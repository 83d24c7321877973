/*
 * Collects the period, filters and ordering of a consultation report and prints it from one SQL
 * statement built when the user presses Imprimir. The constructor lays out the window, prepares
 * the list filters with the searches behind them and connects the signals; FormShow then fills in
 * the period. bt_okClick checks the input, joins the filter conditions to the SQL text and their
 * values to a parameter list, and hands both to the report form. The placeholders are positional,
 * so text and values must grow in the same order.
 */
#include "USel_ConsultaAtendim.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "URelComum.h"
#include "URel_ConsultaProfissional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_ConsultaAtendim);

namespace {

const QColor kCreme(0xF0, 0xFB, 0xFF);   // clCream

// A professional can have several funcesp rows, so distinct keeps one entry per code and name.
// With medicos set, the extra inner join leaves just those with at least one funcesp row whose cbo
// has medico = 1.
QString sqlServidores(bool medicos)
{
    return QStringLiteral("select distinct f.cod as Cod, f.nome as Nome from funcionarios f "
                          "inner join funcesp fe on fe.codfunc = f.cod")
        + (medicos ? QStringLiteral(" inner join cbo c on c.codigo = fe.cbo and c.medico = 1") : QString())
        + QStringLiteral(" order by 2");
}

// The same switch as in sqlServidores, done with a where because cbo holds the flag itself.
QString sqlCbos(bool medicos)
{
    return QStringLiteral("select c.codigo as Cod, c.descricao as Nome from cbo c")
        + (medicos ? QStringLiteral(" where c.medico = 1") : QString()) + QStringLiteral(" order by c.descricao");
}

} // namespace

TfrmSel_ConsultaAtendim::TfrmSel_ConsultaAtendim(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_ConsultaAtendim"));
    setWindowTitle(QStringLiteral("Relatório Consultas"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    mk_data_inicial = componente<QLineEdit>(selecao, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(selecao, "mk_data_final");
    edtDiaSemanaIni = componente<QLineEdit>(selecao, "edtDiaSemanaIni");
    edtDiaSemanaFim = componente<QLineEdit>(selecao, "edtDiaSemanaFim");
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        connect(e, &QLineEdit::editingFinished, this, &TfrmSel_ConsultaAtendim::MostraDiaSemana);
    }
    for (QLineEdit* e : {edtDiaSemanaIni, edtDiaSemanaFim}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, selecao), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(edtDiaSemanaIni, 0, 2);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, selecao), 1, 0);
    g->addWidget(mk_data_final, 1, 1);
    g->addWidget(edtDiaSemanaFim, 1, 2);
    unidade.titulo = QStringLiteral("Unidades");
    unidade.sql = QStringLiteral("select cod as Cod, nfan as NFan from ups order by nfan");
    // Repeats the alias NFan of the select above; rename both together. The filters whose select
    // names its column Nome leave campoNome alone.
    unidade.campoNome = QStringLiteral("NFan");
    unidade.tituloNome = QStringLiteral("Nome da UPS");
    unidade.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, g, 2, unidade, "chkUnidade", QStringLiteral("Unidade:"), "edtUnidade", "spbtnPesqUnid");
    profissional.titulo = QStringLiteral("Servidores");
    profissional.sql = sqlServidores(false);
    profissional.tituloNome = QStringLiteral("Servidores");
    RelCadastro::CriaFiltro(selecao, g, 3, profissional, "chkProfissional", QStringLiteral("Profissionais:"),
                            "edtProfissional", "spbtnPesqProf");
    cbo.titulo = QStringLiteral("Servidores");
    cbo.sql = sqlCbos(false);
    cbo.tituloNome = QStringLiteral("Descrição");
    cbo.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, g, 4, cbo, "chkCBO", QStringLiteral("C.B.O.:"), "edtCBO", "spbtnPesqCBO");
    // No SQL here: the search is a lambda. It reads municipio.edit and municipio.check when it
    // runs, not when it is assigned, so it can be set before CriaFiltro.
    municipio.pesquisa = [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, municipio.edit,
                              municipio.check);
    };
    RelCadastro::CriaFiltro(selecao, g, 5, municipio, "chkMunicipio", QStringLiteral("Município:"), "edtMunicipio",
                            "spbtnPesqMunic");
    chkIdade = botao<QCheckBox>(selecao, "chkIdade", QStringLiteral("Faixa etária de:"));
    speIdadeIni = componente<QSpinBox>(selecao, "speIdadeIni");
    speIdadeFim = componente<QSpinBox>(selecao, "speIdadeFim");
    // The range must come before the value: a QSpinBox stops at 99 by default, and setValue(120)
    // would be cut to 99.
    for (QSpinBox* s : {speIdadeIni, speIdadeFim}) s->setRange(0, 120);
    speIdadeFim->setValue(120);
    auto* idades = new QHBoxLayout;
    idades->addWidget(speIdadeIni);
    idades->addWidget(rotulo(QStringLiteral("a"), speIdadeFim, selecao));
    idades->addWidget(speIdadeFim);
    g->addWidget(chkIdade, 6, 0);
    g->addLayout(idades, 6, 1);
    chkAvPagina = botao<QCheckBox>(this, "chkAvPagina", QStringLiteral("Av. Página"));
    chkExerce = botao<QCheckBox>(this, "chkExerce", QStringLiteral("Exerce Medicina"));
    chkQuebraEspec = botao<QCheckBox>(this, "chkQuebraEspec", QStringLiteral("Quebra Especialidade"));
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // The item positions must follow the enum orData, orNome, orIdade, orQuant, because bt_okClick
    // switches on currentIndex.
    rgOrdem->addItems({QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("Quant")});
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(chkAvPagina, 0, 0);
    opcoes->addWidget(chkExerce, 0, 1);
    opcoes->addWidget(chkQuebraEspec, 0, 2);
    opcoes->addWidget(rotulo(QStringLiteral("  Ordenar por  "), rgOrdem, this), 1, 0);
    opcoes->addWidget(rgOrdem, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(opcoes);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(chkIdade, &QCheckBox::toggled, this, &TfrmSel_ConsultaAtendim::chkIdadeClick);
    connect(chkExerce, &QCheckBox::toggled, this, &TfrmSel_ConsultaAtendim::chkExerceClick);
    connect(bt_ok, &QPushButton::clicked, this, &TfrmSel_ConsultaAtendim::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // toggled is not emitted for the initial state, so the unticked look is applied by hand.
    chkIdadeClick();
}

void TfrmSel_ConsultaAtendim::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
    // Setting a text from code does not emit editingFinished, so the weekday boxes are refreshed
    // explicitly.
    MostraDiaSemana();
}

void TfrmSel_ConsultaAtendim::MostraDiaSemana()
{
    const QDate a = RelComum::Data(mk_data_inicial), b = RelComum::Data(mk_data_final);
    edtDiaSemanaIni->setText(a.isValid() ? TFuncaoGeral::DiaSemana(a, true, false) : QString());
    edtDiaSemanaFim->setText(b.isValid() ? TFuncaoGeral::DiaSemana(b, true, false) : QString());
}

void TfrmSel_ConsultaAtendim::chkIdadeClick()
{
    const bool liga = chkIdade->isChecked();
    for (QSpinBox* s : {speIdadeIni, speIdadeFim}) {
        s->setEnabled(liga);
        s->setFocusPolicy(liga ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = s->palette();
        // When off, the background takes the form's button colour so the field reads as inactive.
        // The ages stay in the boxes, and bt_okClick ignores them while chkIdade is unticked.
        p.setColor(QPalette::Base, liga ? kCreme : palette().color(QPalette::Button));
        s->setPalette(p);
    }
}

void TfrmSel_ConsultaAtendim::chkExerceClick()
{
    // Narrows what later searches offer; codes already in the edits stay. bt_okClick adds C.MEDICO
    // = 1 on its own, so a code picked before ticking cannot bring in rows of another CBO.
    profissional.sql = sqlServidores(chkExerce->isChecked());
    cbo.sql = sqlCbos(chkExerce->isChecked());
}

void TfrmSel_ConsultaAtendim::bt_okClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // Equal ends are accepted, so 30 to 30 selects a single age.
    if (chkIdade->isChecked() && speIdadeIni->value() > speIdadeFim->value()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Faixa etária inválida, a idade inicial não pode ser maior que a idade final"));
        return;
    }
    RelComum::Protegido(this, [this] {
        const bool espec = chkQuebraEspec->isChecked();
        // These two dates bind to the placeholders inside F_GERA_PROCED_BPA, the first in the
        // text, so they must stay first in the list.
        QVariantList params{RelComum::Data(mk_data_inicial), RelComum::Data(mk_data_final)};
        // Age on the date of the production line, not today: 7300 days after birth give 20. The
        // select and the filter share this text, so the age printed is the age tested.
        const QString idade = QStringLiteral("cast((F.DATA - P.NASC_PACIENTES) / 365 as smallint)");
        // The left join keeps lines without a matching patient, printed as 'Paciente não
        // identificado'. Their birth date is null, so the age condition drops them when it is on.
        QString sql = QStringLiteral(
            "select F.UNID, U.NFAN, F.FUNC, FU.NOME as NOMEFUNC, F.DATA, F.CBO, "
            "coalesce(P.NOME_PACIENTES, 'Paciente não identificado') as NOMEPAC, P.NASC_PACIENTES, C.DESCRICAO as ESPEC, "
            "sum(F.QTD) as QTD, ") + idade + QStringLiteral(" as IDADE, cast(list(F.PROCED, ',  ') as varchar(4000)) as PROCED "
            "from F_GERA_PROCED_BPA(?, ?, null) F "
            "inner join UPS U on U.COD = F.UNID "
            "inner join FUNCIONARIOS FU on FU.COD = F.FUNC "
            "inner join CBO C on C.CODIGO = F.CBO "
            "left join PACIENTES P on P.CODI_PACIENTES = F.PAC where 0 = 0");
        // params is handed to each call along with the growing text. Moving a call without moving
        // its text would bind values to the wrong placeholders.
        sql += RelComum::Lista(unidade.check, QStringLiteral("U.COD"), unidade.edit, params);
        sql += RelComum::Lista(profissional.check, QStringLiteral("FU.COD"), profissional.edit, params);
        sql += RelComum::Lista(cbo.check, QStringLiteral("C.CODIGO"), cbo.edit, params, true);
        sql += RelComum::Lista(municipio.check, QStringLiteral("P.CODI_CIDADES"), municipio.edit, params, true);
        if (chkIdade->isChecked()) {
            sql += QStringLiteral(" and ") + idade + QStringLiteral(" between ? and ?");
            params << speIdadeIni->value() << speIdadeFim->value();
        }
        if (chkExerce->isChecked()) sql += QStringLiteral(" and C.MEDICO = 1");
        // Columns 10 and 12 are left out because they are the aggregates. Lines that agree on all
        // the other columns fold into one row: quantities 1 and 2 print as 3, with both procedure
        // codes listed.
        sql += QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 11");
        // Each name with its code: two units (specialities, professionals) of
        // one name keep their rows apart.
        const QString antes = espec ? QStringLiteral("U.NFAN, F.UNID, C.DESCRICAO, F.CBO, FU.NOME, F.FUNC, ")
                                    : QStringLiteral("U.NFAN, F.UNID, FU.NOME, F.FUNC, ");
        // The chosen key sorts only inside the prefix, so the rows of a unit and professional stay
        // together. The numbers are select positions: 7 is NOMEPAC, 10 is QTD, 11 is IDADE.
        switch (rgOrdem->currentIndex()) {
        case orNome: sql += QStringLiteral(" order by ") + antes + QStringLiteral("7, F.DATA"); break;
        case orIdade: sql += QStringLiteral(" order by ") + antes + QStringLiteral("11, 7"); break;
        case orQuant: sql += QStringLiteral(" order by ") + antes + QStringLiteral("10, 7"); break;
        default: sql += QStringLiteral(" order by ") + antes + QStringLiteral("F.DATA, 7"); break;
        }
        TfrmRel_ConsultaProfissional rel(this);
        // Must agree with the prefix chosen above: a break by speciality needs the rows sorted by
        // C.DESCRICAO and F.CBO ahead of the professional.
        rel.QuebraEspecialidade(espec);
        rel.grpUnidade->Header().ForceNewPage = chkAvPagina->isChecked();
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(rel.qrlTituloRel->Text, mk_data_inicial, mk_data_final);
        // rel lives in this block and the callback holds it by reference, so the callback must not
        // outlive this call.
        RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir."),
                        [&rel](TClientDataSet& ds) { rel.ContaPacientes(ds); });
    });
}
