#include "UfrmRelContagemEsus.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UContagemEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"
#include "UffmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ContagemEsus;

// Lets any printable character into a list edit (the list's own key filter
// takes only digits, commas and hyphens); F2 and the rest go on to it.
class TAceitaTexto : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        auto* edit = static_cast<QLineEdit*>(o);
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || edit->isReadOnly() || !edit->isEnabled())
            return false;
        edit->insert(t);
        return true;
    }
};

struct TFiltroDef {
    RelCadastro::TFiltroLista* TfrmRelContagemEsus::*membro;
    const char* TDefContagem::*campo;
    const char* nome;   // as named in a refusal
    const char* check;
    const char* legenda;
    const char* edit;
    const char* botao;
    const char* titulo;
    const char* sql;
    const char* tituloNome;
    int larguraNome;
};

// In the order of the query's parameters.
const TFiltroDef kFiltros[] = {
    {&TfrmRelContagemEsus::unidade, &TDefContagem::campoUnidade, "Unidade", "chkUnid", "Unidade:", "edtUnidade",
     "btnPesqUnid", "Unidades", "select up.cod as Cod, up.nfan as Nome from ups up order by up.nfan", "Nome da UPS", 270},
    {&TfrmRelContagemEsus::profissional, &TDefContagem::campoProfissional, "Profissional", "chkProfissional",
     "Profissional:", "edtProfissional", "btnPesqProfissional", "Servidores",
     "Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e on e.codfunc = f.cod "
     "order by f.nome",
     "Servidores", 300},
    {&TfrmRelContagemEsus::paciente, &TDefContagem::campoPaciente, "Paciente", "chkPaciente", "Paciente:", "edtPaciente",
     "btnPesqPaciente", "Pacientes",
     "select pa.CODI_PACIENTES as Cod, pa.NOME_PACIENTES as Nome from pacientes pa where pa.ATIVO = 'S' "
     "order by pa.NOME_PACIENTES",
     "Nome do Paciente", 270},
    {&TfrmRelContagemEsus::equipe, &TDefContagem::campoEquipe, "Equipe", "chkEquipe", "Equipe:", "edtEquipe",
     "btnPesqEquipe", "Equipe",
     "select eq.COD as Cod, eq.DESCRICAO as Nome from equipe eq join ups u on (u.cod = eq.unidade) where eq.ATIVO = 'S'",
     "Descrição da Equipe", 270},
    {&TfrmRelContagemEsus::microarea, &TDefContagem::pessoaMicroarea, "Microárea", "chkMicroarea", "Microárea:",
     "edtMicroarea", "btnPesqMicroarea", "Microárea", "select COD as Cod, DESCRICAO as Nome from microarea",
     "Descrição Microárea", 270},
    {&TfrmRelContagemEsus::local, &TDefContagem::campoLocal, "Local Atend.", "chkLocalAtend", "Local Atend.:",
     "edtLocalAtend", "btnPesqLocalAtend", "Local de Atendimento",
     "select COD as Cod, DESCRICAO as Nome from local_atendimento", "Descrição", 270},
};

} // namespace

TfrmRelContagemEsus::TfrmRelContagemEsus(const TDefContagem& def, QWidget* parent) : TfrmSelRelBase(parent), m_def(def)
{
    setObjectName(QString::fromLatin1(def.nome));
    setWindowTitle(S(def.titulo));

    QGroupBox* cxPeriodo = Periodo(this, S(def.tituloPeriodo), dteDataInicial, dteDataFinal);

    linhaCaixas = new QHBoxLayout;
    if (def.campoTurno) {
        auto* cxTurno = new QGroupBox(QStringLiteral(" Turno"), this);
        auto* lt = new QHBoxLayout(cxTurno);
        chkTurnoManha = Marcada(cxTurno, lt, S("Manhã"), "chkTurnoManha");
        chkTurnoTarde = Marcada(cxTurno, lt, QStringLiteral("Tarde"), "chkTurnoTarde");
        chkTurnoNoite = Marcada(cxTurno, lt, QStringLiteral("Noite"), "chkTurnoNoite");
        linhaCaixas->addWidget(cxTurno);
    }

    auto* cxSelecao = new QGroupBox(S(" Seleção "), this);
    auto* ls = new QGridLayout(cxSelecao);
    int linha = 0;
    for (const TFiltroDef& fd : kFiltros) {
        if (!(def.*fd.campo)) continue;
        auto* f = new RelCadastro::TFiltroLista;
        this->*fd.membro = f;
        f->titulo = S(fd.titulo);
        f->sql = S(fd.sql);
        f->tituloNome = S(fd.tituloNome);
        f->larguraNome = fd.larguraNome;
        RelCadastro::CriaFiltro(cxSelecao, ls, linha++, *f, fd.check, S(fd.legenda), fd.edit, fd.botao);
        // No length limit: the codes are bound one by one, and a limit would
        // silently cut the last code a search appends.
        f->edit->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
        if (def.editsAceitamTexto) f->edit->installEventFilter(new TAceitaTexto(f->edit));
        connect(f->check, &QCheckBox::toggled, f->botao, [this, f](bool marcado) {
            f->botao->setEnabled(marcado);
            if (!marcado && m_def.desmarcarLimpa) f->edit->clear();
        });
    }

    QGroupBox* cxSexo = nullptr;
    if (def.campoSexo)
        rgSexo = Radios(this, cxSexo, QStringLiteral("  Sexo"),
                        {QStringLiteral("Ambos"), QStringLiteral("Feminino"), QStringLiteral("Masculino")}, "rgSexo", 3);
    QStringList ordens, grupos;
    for (const TOrdemDef& o : def.ordens) ordens << S(o.item);
    for (const TGrupoDef& g : def.grupos) grupos << S(g.item);
    QGroupBox* cxOrdem = nullptr;
    rgOrdem = Radios(this, cxOrdem, QStringLiteral("  Ordenar por  "), ordens, "rgOrdem", 1);
    QGroupBox* cxAgrupar = nullptr;
    rgAgrupar = Radios(this, cxAgrupar, QStringLiteral("  Agrupar por  "), grupos, "rgAgrupar", 1);

    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* linhaRadios = new QHBoxLayout;
    linhaRadios->addWidget(cxOrdem);
    linhaRadios->addWidget(cxAgrupar);
    int i = 0;
    lay->insertWidget(i++, cxPeriodo);
    lay->insertLayout(i++, linhaCaixas);
    lay->insertWidget(i++, cxSelecao);
    if (cxSexo) lay->insertWidget(i++, cxSexo);
    lay->insertLayout(i++, linhaRadios);

    sdsPrefeitura = new TClientDataSet(this, QStringLiteral("sdsPrefeitura"));
    if (dmConexao) sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    sdsPrefeitura->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                                "left join CONFIG c on 1 = 1");
    montaRelatorio();
}

TfrmRelContagemEsus::~TfrmRelContagemEsus()
{
    for (const TFiltroDef& fd : kFiltros) delete (this->*fd.membro);
}

int TfrmRelContagemEsus::coluna(const char* nome) const
{
    if (!nome) return -1;
    for (int i = 0; i < int(m_def.colunas.size()); ++i)
        if (qstrcmp(m_def.colunas[size_t(i)], nome) == 0) return i;
    return -1;
}

void TfrmRelContagemEsus::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    for (const TFiltroDef& fd : kFiltros) {
        RelCadastro::TFiltroLista* f = this->*fd.membro;
        if (!f) continue;
        f->edit->setEnabled(f->check->isChecked());
        f->botao->setEnabled(f->check->isChecked());
    }
}

void TfrmRelContagemEsus::montaRelatorio()
{
    TReport& r = ffmRelorioPadrao1->frxReport;
    TReportBand& ph = r.PageHeader(6);
    ph.Font.Bold = true;
    TReportBand& d = *ffmRelorioPadrao1->frxBndDados;
    for (const TColunaContagem& c : m_def.layout) {
        TReportItem& cab = ph.AddLabel(c.x, 0, c.largura, 5, S(c.titulo));
        const QString campo = QString::fromLatin1(c.campo);
        switch (c.tipo) {
        case TColunaContagem::Texto:
            d.AddField(c.x, 0, c.largura, 4, campo);
            break;
        case TColunaContagem::Direita:
            cab.right();
            d.AddField(c.x, 0, c.largura, 4, campo).right();
            break;
        case TColunaContagem::Data:
            d.AddField(c.x, 0, c.largura, 4, campo).format(TReportFormat::Date());
            break;
        case TColunaContagem::CodigoENome:
            d.AddField(c.x, 0, 12, 4, campo).right();
            d.AddField(c.x + 13, 0, c.largura - 13, 4, QString::fromLatin1(c.nome));
            break;
        case TColunaContagem::CodigoTracoNome: {
            const QString nome = QString::fromLatin1(c.nome);
            d.AddCalc(c.x, 0, c.largura, 4, [campo, nome](const TReportRow& l) {
                return Texto(l.value(campo)) + QStringLiteral(" - ") + Texto(l.value(nome));
            });
            break;
        }
        }
    }
    ph.AddHLine(5.5);
    TReportGroup& g = r.AddGroup(QStringLiteral("GRUPO"));
    TReportBand& cab = g.Header(6);
    cab.Name = QStringLiteral("GroupHeader1");
    cab.AddField(0, 0, 190, 5, QStringLiteral("CABECALHO")).bold().underline();
    TReportBand& rod = g.Footer(6);
    rod.Name = QStringLiteral("GroupFooter1");
    rod.AddCount(110, 0.5, 80, 5).prefix(QStringLiteral("Quantidade: ")).format(TReportFormat::Thousands(0)).right().bold();
}

bool TfrmRelContagemEsus::ValidaFiltros()
{
    if (chkTurnoManha && !chkTurnoManha->isChecked() && !chkTurnoTarde->isChecked() && !chkTurnoNoite->isChecked()) {
        Aviso(QStringLiteral("Selecione ao menos um turno como filtro"));
        return false;
    }
    if (!ValidaProprios()) return false;
    const QDate ini = dteDataInicial->DateValue(), fim = dteDataFinal->DateValue();
    if (!ini.isValid() || !fim.isValid()) {
        Aviso(S("Informe o período"));
        return false;
    }
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    if (ini > hoje || fim > hoje) {
        Aviso(S(m_def.msgDataFutura));
        return false;
    }
    if (fim < ini) {
        Aviso(S("A data inicial não pode ser posterior a data final"));
        return false;
    }
    return true;
}

bool TfrmRelContagemEsus::MontaConsulta(QString& sql, QVariantList& params)
{
    sql = S(m_def.sql);
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    bool ok = true;
    for (const TFiltroDef& fd : kFiltros) {
        RelCadastro::TFiltroLista* f = this->*fd.membro;
        if (!f) continue;
        const QString lista = ListaDoFiltro(*f, S(fd.nome), ok);
        if (!ok) return false;
        const QString campo = QString::fromLatin1(m_def.*fd.campo);
        sql += fd.membro == &TfrmRelContagemEsus::microarea ? MoraNaMicroarea(campo, lista, params)
                                                            : Condicao(campo, lista, params);
    }
    if (m_def.campoTurno) {
        const QString t = QString::fromLatin1(m_def.campoTurno);
        sql += QStringLiteral(" and (cast(? as char(1)) = 'S' or %1 <> 'M')"
                              " and (cast(? as char(1)) = 'S' or %1 <> 'T')"
                              " and (cast(? as char(1)) = 'S' or %1 <> 'N')")
                   .arg(t);
        params << SimNao(chkTurnoManha) << SimNao(chkTurnoTarde) << SimNao(chkTurnoNoite);
    }
    CondicoesProprias(sql, params);
    if (m_def.campoSexo) {
        const QString sexo = QStringList{QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")}.value(
            rgSexo->checkedId(), QStringLiteral("A"));
        sql += QStringLiteral(" and (cast(? as char(1)) = 'A' or %1 = cast(? as char(1)))").arg(QString::fromLatin1(m_def.campoSexo));
        params << sexo << sexo;
    }
    return true;
}

QVector<QVariantList> TfrmRelContagemEsus::busca(const QString& sql, const QVariantList& params)
{
    QVector<QVariantList> linhas = dmConexao->SQLConexao.select(sql, params);
    const TGrupoDef& gd = m_def.grupos[size_t(qBound(0, rgAgrupar->checkedId(), int(m_def.grupos.size()) - 1))];
    const TOrdemDef& od = m_def.ordens[size_t(qBound(0, rgOrdem->checkedId(), int(m_def.ordens.size()) - 1))];
    const TGrupoContagem g{gd.item, coluna(gd.chave), gd.rotulo, coluna(gd.codigo), coluna(gd.nome)};
    OrdenaEAgrupa(linhas, g, coluna(od.chave));
    return linhas;
}

QVector<QVariantList> TfrmRelContagemEsus::Linhas(bool* recusado)
{
    QString sql;
    QVariantList params;
    const bool ok = MontaConsulta(sql, params);
    if (recusado) *recusado = !ok;
    return ok ? busca(sql, params) : QVector<QVariantList>();
}

void TfrmRelContagemEsus::pImprimir()
{
    TfrmSelRelBase::pImprimir();
    if (!ValidaFiltros()) return;
    QString sql;
    QVariantList params;
    if (!MontaConsulta(sql, params)) return;
    RegistraComando(sql, windowTitle());
    const QVector<QVariantList> linhas = busca(sql, params);
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Nada para imprimir no período selecionado"));
        return;
    }
    const bool semQuebra = rgAgrupar->checkedId() <= 0;
    for (const auto& g : ffmRelorioPadrao1->frxReport.Data().Groups()) g->Header().Visible = !semQuebra;
    QStringList campos;
    for (const char* c : m_def.colunas) campos << QString::fromLatin1(c);
    campos << QStringLiteral("GRUPO") << QStringLiteral("CABECALHO");
    TParamsRelatorio rel(&ffmRelorioPadrao1->frxReport, sdsPrefeitura, S(m_def.tituloRelatorio));
    rel.Periodo = S("Período: ") + dteDataInicial->text() + S(" até ") + dteDataFinal->text();
    rel.Zebrado = true;
    TListReportSource fonte(campos, linhas);
    try {
        ffmRelorioPadrao1->ImprimeRelatorio(&rel, &fonte);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    }
    if (sdsPrefeitura->Active()) sdsPrefeitura->Close();
}
