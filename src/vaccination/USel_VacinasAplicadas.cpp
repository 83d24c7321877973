#include "USel_VacinasAplicadas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_VacinasAplicadas.h"
#include "UTipoDose.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(TfrmSel_VacinasAplicadas);

namespace {

QLineEdit* lista(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    ListaCodigos::Prepara(e, true);
    e->setEnabled(false);
    return e;
}

QButtonGroup* radios(QWidget* parent, const QString& titulo, const QStringList& textos, QGroupBox*& caixa)
{
    caixa = new QGroupBox(titulo, parent);
    auto* h = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos[i], caixa);
        g->addButton(r, i);
        h->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

bool dataVazia(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// The dose-kind name in words from the calendar's code, "Não Inform." outside
// the list (the names are the system's own constants, not typed values).
QString expressaoNomeDose(const QString& campo)
{
    QString s = QStringLiteral("case ") + campo;
    for (int t = TTiposDose::Primeiro; t <= TTiposDose::Ultimo; ++t)
        s += QStringLiteral(" when %1 then ").arg(t) + TFuncaoGeral::TextoSQL(TTiposDose::Nome(t));
    return s + QStringLiteral(" else ") + TFuncaoGeral::TextoSQL(QStringLiteral("Não Inform.")) + QStringLiteral(" end");
}

} // namespace

TfrmSel_VacinasAplicadas::TfrmSel_VacinasAplicadas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_VacinasAplicadas"));
    setWindowTitle(QStringLiteral("Vacinas Aplicadas"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    ck_paciente = componente<QCheckBox>(selecao, "ck_paciente");
    ck_paciente->setText(QStringLiteral("Paciente:"));
    edt_paciente = lista(selecao, "edt_paciente");
    edt_paciente->setAccessibleName(QStringLiteral("Paciente (códigos)"));
    spbtnPesqPac = botao<QPushButton>(selecao, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    ck_vacina = componente<QCheckBox>(selecao, "ck_vacina");
    ck_vacina->setText(QStringLiteral("Vacinas:"));
    edt_vacina = lista(selecao, "edt_vacina");
    edt_vacina->setAccessibleName(QStringLiteral("Vacinas (códigos)"));
    spbtnPesqVac = botao<QPushButton>(selecao, "spbtnPesqVac", QStringLiteral("..."));
    spbtnPesqVac->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    ChkBoxIdade = componente<QCheckBox>(selecao, "ChkBoxIdade");
    ChkBoxIdade->setText(QStringLiteral("Idade: "));
    EdtIdadInic = componente<QLineEdit>(selecao, "EdtIdadInic");
    EdtIdadInic->setAccessibleName(QStringLiteral("Idade inicial"));
    EdtIdadInic->setMaxLength(2);
    EdtIdadFim = componente<QLineEdit>(selecao, "EdtIdadFim");
    EdtIdadFim->setAccessibleName(QStringLiteral("Idade final"));
    EdtIdadFim->setMaxLength(3);
    for (QLineEdit* e : {EdtIdadInic, EdtIdadFim}) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setMaximumWidth(50);
        e->setEnabled(false);
    }
    edtDtInic = componente<QLineEdit>(selecao, "edtDtInic");
    edtDtFinal = componente<QLineEdit>(selecao, "edtDtFinal");
    for (QLineEdit* e : {edtDtInic, edtDtFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    QGroupBox* gOrdem = nullptr;
    QGroupBox* gSexo = nullptr;
    QGroupBox* gQuebra = nullptr;
    rgOrdem = radios(this, QStringLiteral(" Ordenar por "),
                     {QStringLiteral("Nome Pac."), QStringLiteral("Nome Bairro"), QStringLiteral("Idade atual")}, gOrdem);
    rgSexo = radios(this, QStringLiteral(" Sexo "), {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")}, gSexo);
    rgQuebra = radios(this, QStringLiteral(" Quebrar por "),
                      {QStringLiteral("Sem Quebra"), QStringLiteral("Por Vacina"), QStringLiteral("Por Paciente")}, gQuebra);
    m_caixaOrdem = gOrdem;
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {spbtnPesqPac, spbtnPesqVac}) b->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout(selecao);
    g->addWidget(ck_paciente, 0, 0);
    g->addWidget(edt_paciente, 0, 1, 1, 3);
    g->addWidget(spbtnPesqPac, 0, 4);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVac, 1, 4);
    g->addWidget(ChkBoxIdade, 2, 0);
    g->addWidget(EdtIdadInic, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), selecao), 2, 2);
    g->addWidget(EdtIdadFim, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Data Inicial.:"), edtDtInic, selecao), 3, 0);
    g->addWidget(edtDtInic, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final.:"), edtDtFinal, selecao), 3, 2);
    g->addWidget(edtDtFinal, 3, 3);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gOrdem);
    opcoes->addWidget(gSexo);
    auto* v = new QVBoxLayout(this);
    v->addWidget(selecao);
    v->addLayout(opcoes);
    v->addWidget(gQuebra);
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));

    connect(ck_paciente, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_paciente, edt_paciente); });
    connect(ck_vacina, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_vacina, edt_vacina); });
    connect(ChkBoxIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadInic);
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadFim);
    });
    for (QLineEdit* e : {edt_paciente, edt_vacina}) e->installEventFilter(this);
    connect(rgQuebra, &QButtonGroup::idClicked, this, [this] { rgQuebraClick(); });
    connect(spbtnPesqPac, &QPushButton::clicked, this, &TfrmSel_VacinasAplicadas::spbtnPesqPacClick);
    connect(spbtnPesqVac, &QPushButton::clicked, this, &TfrmSel_VacinasAplicadas::spbtnPesqVacClick);
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmSel_VacinasAplicadas::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e == edt_paciente || e == edt_vacina) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (e == edt_paciente) spbtnPesqPacClick();
            else spbtnPesqVacClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmSel_VacinasAplicadas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(edtDtInic, edtDtFinal, 10);
    rgQuebraClick();
}

void TfrmSel_VacinasAplicadas::rgQuebraClick()
{
    const bool semQuebra = rgQuebra->checkedId() == 0;
    m_caixaOrdem->setEnabled(!semQuebra);
    if (semQuebra) rgOrdem->button(0)->setChecked(true);
}

void TfrmSel_VacinasAplicadas::spbtnPesqPacClick()
{
    if (!ck_paciente->isChecked()) return;
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, codigo);
}

void TfrmSel_VacinasAplicadas::spbtnPesqVacClick()
{
    if (!ck_vacina->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome da Vacina"), QString(), 280);
    const QString c = p->Pesquisa(QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("Select Cod, Nomeabr from Medic where Vacina = 1 order by Nomeabr"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_vacina, c);
}

void TfrmSel_VacinasAplicadas::bt_okClick()
{
    // The period: both dates empty means the session's date; one empty date
    // leaves that side open. The dates reach the query as parameters.
    const bool semInicial = dataVazia(edtDtInic->text());
    const bool semFinal = dataVazia(edtDtFinal->text());
    const QDate inicial = semInicial || !TFuncaoGeral::DataValida(edtDtInic->text()) ? QDate()
                                                                                      : TFuncaoGeral::TextoParaData(edtDtInic->text());
    const QDate final_ = semFinal || !TFuncaoGeral::DataValida(edtDtFinal->text()) ? QDate()
                                                                                    : TFuncaoGeral::TextoParaData(edtDtFinal->text());
    if (!semInicial && !inicial.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), edtDtInic);
        return;
    }
    if (!semFinal && !final_.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), edtDtFinal);
        return;
    }
    // The lists go through the shell's parser, which refuses a bad item.
    const QString filtroPac = TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("p.codi_pacientes"),
                                                               edt_paciente, false);
    const QString filtroVac = TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("v.codvacina"), edt_vacina, false);
    QVariantList parametros;
    // The age in whole years at the final date; without a final date it stays empty.
    QString sql = QStringLiteral(
        "select p.codi_pacientes, p.nome_pacientes nomepac, p.nasc_pacientes nascto, p.fone2, b.nome_bairros nomebai, "
        "p.fone_pacientes, vh.data, vh.lote, m.nomeabr nomevac, ")
        + expressaoNomeDose(QStringLiteral("v.tipo"))
        + QStringLiteral(" nomedose, v.codvacina, "
                         "cast(datediff(day from p.nasc_pacientes to cast(? as date)) / 365 as integer) idadepac, "
                         "c.nome nomecla "
                         "from vacina_his vh inner join vacina_cal v on v.cod = vh.coddose "
                         "inner join medic m on m.cod = v.codvacina "
                         "left join class_med c on c.codred = m.classe "
                         "inner join pacientes p on p.codi_pacientes = vh.codpac "
                         "left join bairros b on b.codi_bairros = p.codi_bairros "
                         "where m.ativo = 1 and p.ativo = 'S' and p.falecido = 'N'");
    parametros << (semFinal ? QVariant() : QVariant(final_));
    if (semInicial && semFinal) {
        sql += QStringLiteral(" and vh.data = cast(? as date)");
        parametros << TFuncaoGeral::DataSessao();
    } else if (semInicial) {
        sql += QStringLiteral(" and vh.data <= cast(? as date)");
        parametros << final_;
    } else if (semFinal) {
        sql += QStringLiteral(" and vh.data >= cast(? as date)");
        parametros << inicial;
    } else {
        sql += QStringLiteral(" and vh.data between cast(? as date) and cast(? as date)");
        parametros << inicial << final_;
    }
    sql += filtroPac + filtroVac;
    if (ChkBoxIdade->isChecked() && !EdtIdadInic->text().isEmpty() && !EdtIdadFim->text().isEmpty()) {
        sql += QStringLiteral(" and cast(datediff(day from p.nasc_pacientes to cast(? as date)) / 365 as integer) between ? and ?");
        parametros << (semFinal ? QVariant() : QVariant(final_)) << EdtIdadInic->text().toInt() << EdtIdadFim->text().toInt();
    }
    if (rgSexo->checkedId() == 1) sql += QStringLiteral(" and p.sexo_pacientes = 'M'");
    if (rgSexo->checkedId() == 2) sql += QStringLiteral(" and p.sexo_pacientes = 'F'");

    auto rel = std::make_unique<TfrmRel_VacinasAplicadas>();
    const int quebra = qBound(0, rgQuebra->checkedId(), 2);
    // The patient's name is followed by its code: namesakes never mix their rows.
    static const char* const ordens[] = {" p.nome_pacientes, p.codi_pacientes", " b.nome_bairros, p.nome_pacientes, p.codi_pacientes",
                                         " idadepac, p.nome_pacientes, p.codi_pacientes"};
    const QString ordem = QString::fromLatin1(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
    TReportBand* cabecalho = rel->qrgrpQuebra->header();
    if (quebra == 0) {
        cabecalho->Height = 0;
        cabecalho->Visible = false;
        rel->qrgrpQuebra->KeyField.clear();
        rel->qrgrpQuebra->Key = [](const TReportRow&) { return QVariant(0); };
        sql += QStringLiteral(" order by p.nome_pacientes");
    } else if (quebra == 1) {
        cabecalho->Height = 30 * 25.4 / 96.0;
        rel->qrlblQuebra->Text = QStringLiteral("Vacina");
        rel->qrdbQuebra->Field = QStringLiteral("NOMEVAC");
        // The vaccine and the patient break by their codes: two of one name are two groups.
        rel->qrgrpQuebra->KeyField = QStringLiteral("CODVACINA");
        rel->qrlblColuna1->Text = QStringLiteral("Nome do Paciente");
        rel->qrdbColuna1->Field = QStringLiteral("NOMEPAC");
        rel->qrlblColuna2->Text = QStringLiteral("Nome do Bairro");
        rel->qrdbColuna2->Field = QStringLiteral("NOMEBAI");
        for (TReportItem* i : {rel->qrlblNascto, rel->qrdbNascto, rel->qrlblBairro, rel->qrdbBairro}) i->Visible = false;
        sql += QStringLiteral(" order by m.nomeabr, v.codvacina,") + ordem;
    } else {
        cabecalho->Height = 30 * 25.4 / 96.0;
        rel->qrlblQuebra->Text = QStringLiteral("Paciente");
        rel->qrdbQuebra->Field = QStringLiteral("NOMEPAC");
        rel->qrgrpQuebra->KeyField = QStringLiteral("CODI_PACIENTES");
        rel->qrlblColuna1->Text = QStringLiteral("Nome da Vacina");
        rel->qrdbColuna1->Field = QStringLiteral("NOMEVAC");
        rel->qrlblColuna2->Text = QStringLiteral("Classe da Vacina");
        rel->qrdbColuna2->Field = QStringLiteral("NOMECLA");
        sql += QStringLiteral(" order by") + ordem;
    }
    rel->qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(QStringLiteral("Vacinas Aplicadas"), edtDtInic, edtDtFinal);
    TClientDataSet* ds = rel->cdsPrincipal;
    ds->Close();
    ds->CommandText = sql;
    ds->SetParams(parametros);
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    ds->Open();
    if (ds->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    TFuncaoConfig::VisualizaRelatorio(*rel);
}
